// Logging: info, warning and error lines.
//
// Logging is on in development builds, or in any build when a log file is given (--log FILE).
// Lines go to stderr and, when set, to a file. Tests capture lines with LogCapture, which also
// switches logging on for its lifetime, so that the exact texts the game logs can be checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rr {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
/// A problem the player must hear of even with logging off (a save that cannot be written):
/// always on stderr as "rimrider: TEXT" (unless a LogCapture holds it), and an error line in
/// the log file and captures.
void Alert(std::string_view text);

/// Switches logging on or off (the default depends on the build).
void SetEnabled(bool on);
bool Enabled();
/// Also writes every line to `path` (appending); switches logging on. Returns false if the file
/// cannot be opened.
bool OpenFile(const std::string& path);
void CloseFile();
/// Silences stderr output (lines still reach the file and captures).
void SetStderr(bool on);
}  // namespace Log

/// Records every line logged during its lifetime (also when logging is otherwise off).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return _lines; }
  /// True if some line of `level` equals `text` exactly.
  bool Has(LogLevel level, std::string_view text) const;
  /// True if some line (any level) contains `fragment`.
  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { _lines.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  friend void Log::Alert(std::string_view);
  std::vector<LogLine> _lines;
  LogCapture* _previous = nullptr;
};

}  // namespace rr
