#include "app/InputRecorder.h"

#include <cstdio>
#include <sstream>

#include "platform/base/Files.h"

namespace rr::app {

void InputRecorder::Poll(double realTime, std::vector<InputEvent>& out) {
  ++_frame;
  if (!_inner) return;
  const size_t first = out.size();
  _inner->Poll(realTime, out);
  for (size_t i = first; i < out.size(); ++i) _events.push_back({_frame, realTime, out[i]});
}

std::string InputRecorder::Text() const {
  std::string s;
  char line[160];
  std::snprintf(line, sizeof line, "%s seed %llu dt %.9g\n", HEADER, static_cast<unsigned long long>(_header.seed),
                static_cast<double>(_header.dt));
  s += line;
  for (const Recorded& r : _events) {
    // The middle of the recorded frame: frame N ends at N * dt.
    const double at = (static_cast<double>(r.frame) - 0.5) * static_cast<double>(_header.dt);
    const InputEvent& e = r.event;
    std::string what;
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
      case InputEvent::Kind::PointerUp:
        std::snprintf(line, sizeof line, "%s pointer %.3f %.3f", e.kind == InputEvent::Kind::PointerDown ? "down" : "up",
                      static_cast<double>(e.position.x), static_cast<double>(e.position.y));
        what = line;
        break;
      case InputEvent::Kind::PointerMove:
        std::snprintf(line, sizeof line, "move pointer %.3f %.3f", static_cast<double>(e.position.x),
                      static_cast<double>(e.position.y));
        what = line;
        break;
      case InputEvent::Kind::KeyDown: what = std::string("down key ") + KeyName(e.key); break;
      case InputEvent::Kind::KeyUp: what = std::string("up key ") + KeyName(e.key); break;
      case InputEvent::Kind::PadDown: what = "down pad"; break;
      case InputEvent::Kind::PadUp: what = "up pad"; break;
      case InputEvent::Kind::FocusLost: continue;  // a replay keeps the focus
      case InputEvent::Kind::Text: continue;       // only the options page reads typed text
    }
    std::snprintf(line, sizeof line, "%.9f %s   # frame %ld, real %.6f s\n", at, what.c_str(), r.frame, r.realTime);
    s += line;
  }
  return s;
}

bool InputRecorder::Save(const std::string& path, std::string* error) const { return Files::WriteAtomic(path, Text(), error); }

std::optional<InputRecorder::Header> InputRecorder::ReadHeader(const std::string& scriptText) {
  std::istringstream in(scriptText);
  std::string line;
  const std::string header = HEADER;
  while (std::getline(in, line)) {
    if (line.rfind(header, 0) != 0) continue;
    std::istringstream rest(line.substr(header.size()));
    std::string seedWord, dtWord;
    Header h;
    if (rest >> seedWord >> h.seed >> dtWord >> h.dt && seedWord == "seed" && dtWord == "dt" && h.dt > 0) return h;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace rr::app
