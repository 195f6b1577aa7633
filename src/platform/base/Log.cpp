#include "platform/base/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/base/Format.h"

namespace rr {

namespace {
#ifdef RIMRIDER_DEVELOPMENT_BUILD
bool gEnabled = true;
#else
bool gEnabled = false;
#endif
bool gStderr = true;
std::ofstream gFile;
LogCapture* gCapture = nullptr;

const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
}  // namespace

namespace Log {
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void Write(LogLevel level, std::string_view text) {
  if (gCapture) gCapture->_lines.push_back({level, std::string(text)});
  if (!gEnabled) return;
  // What reaches a terminal or a file is escaped: a line may quote a file's bytes.
  const std::string shown = Printable(text);
  if (gStderr && !gCapture) std::cerr << Prefix(level) << shown << '\n';
  if (gFile.is_open()) {
    gFile << Prefix(level) << shown << '\n';
    gFile.flush();
  }
}

void Alert(std::string_view text) {
  if (gCapture) gCapture->_lines.push_back({LogLevel::Error, std::string(text)});
  // An alert names a file, whose name may hold any bytes: escaped as every log line is.
  const std::string shown = Printable(text);
  if (!gCapture) std::cerr << "rimrider: " << shown << '\n';
  if (gEnabled && gFile.is_open()) {
    gFile << Prefix(LogLevel::Error) << shown << '\n';
    gFile.flush();
  }
}

void SetEnabled(bool on) { gEnabled = on; }
bool Enabled() { return gEnabled; }
bool OpenFile(const std::string& path) {
  gFile.close();
  gFile.open(path, std::ios::app);
  // A failed open leaves gEnabled as it was, but the earlier file is already closed.
  if (!gFile) return false;
  gEnabled = true;
  return true;
}
void CloseFile() { gFile.close(); }
void SetStderr(bool on) { gStderr = on; }
}  // namespace Log

LogCapture::LogCapture() : _previous(gCapture) { gCapture = this; }
// Captures must end in reverse order of creation, or this puts back a pointer to one that is gone.
LogCapture::~LogCapture() { gCapture = _previous; }

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  for (const auto& l : _lines)
    if (l.level == level && l.text == text) return true;
  return false;
}
bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& l : _lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}
int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& l : _lines) n += l.level == level;
  return n;
}

}  // namespace rr
