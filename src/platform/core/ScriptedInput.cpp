/*
 * Turns a timed text script into input events and hands them out call by call. Load reads the file
 * and passes its text to Parse, which checks each line and fills a time-ordered list. Poll walks
 * that list with a cursor that moves only forward until the next Parse. A tap is stored as one
 * press, and Poll makes its release for the following call.
 */
#include "platform/core/ScriptedInput.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/base/Files.h"

namespace rr {

namespace {
bool ParseNumber(const std::string& s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character it cannot use, so the pointer check is what rejects
  // "1.5s", of which it would read 1.5.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool ParseCoord(const std::string& s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
InputEvent Release(const InputEvent& down) {
  // Starts as a copy so that the release keeps the key or position of its press.
  InputEvent up = down;
  switch (down.kind) {
    case InputEvent::Kind::PointerDown: up.kind = InputEvent::Kind::PointerUp; break;
    case InputEvent::Kind::KeyDown: up.kind = InputEvent::Kind::KeyUp; break;
    case InputEvent::Kind::PadDown: up.kind = InputEvent::Kind::PadUp; break;
    default: break;
  }
  return up;
}
}  // namespace

bool ScriptedInput::Parse(const std::string& text, const std::string& source, std::string& error) {
  _events.clear();
  _next = 0;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  double last = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) {
      error = source + ":" + std::to_string(lineNo) + ": " + what;
      // A failed parse leaves no events, so a broken script replays nothing rather than its first
      // lines.
      _events.clear();
      return false;
    };
    Timed t;
    if (!ParseNumber(w[0], t.time)) return fail("expected a time in seconds, found '" + w[0] + "'");
    // "inf" and "nan" read as numbers: an event at either would never, or always, be due.
    if (!std::isfinite(t.time) || t.time < 0)
      return fail("a time must be a finite number of seconds from 0, found '" + w[0] + "'");
    // Poll stops at the first event that is not due, so an earlier time behind a later one would
    // be held back. Equal times are fine and keep their file order.
    if (t.time < last) return fail("events must be in time order");
    last = t.time;
    if (w.size() < 3) return fail("expected '<seconds> down|up|move|tap <control>'");
    const std::string& action = w[1];
    const std::string& control = w[2];
    bool down = action == "down" || action == "tap";
    if (action != "down" && action != "up" && action != "move" && action != "tap")
      return fail("unknown action '" + action + "' (down, up, move or tap)");
    t.tap = action == "tap";
    // Total words the line must have. The branches raise it for coordinates or a key name, and the
    // check after them refuses leftovers.
    size_t expected = 3;
    if (control == "pointer") {
      t.event.kind = action == "move" ? InputEvent::Kind::PointerMove
                                      : (down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp);
      // A lone X is not taken as a position: "1 down pointer 5" has four words, expected stays 3,
      // and the line is refused below.
      if (w.size() >= 5) {
        if (!ParseCoord(w[3], t.event.position.x) || !ParseCoord(w[4], t.event.position.y))
          return fail("bad pointer position '" + w[3] + " " + w[4] + "'");
        expected = 5;
      } else if (action == "move") {
        return fail("move needs a position X Y");
      }
    } else if (control == "key") {
      if (action == "move") return fail("keys cannot move");
      if (w.size() < 4) return fail("key needs a name");
      if (!ParseKey(w[3], t.event.key)) return fail("unknown key '" + w[3] + "'");
      t.event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      expected = 4;
    } else if (control == "pad") {
      if (action == "move") return fail("the pad button cannot move");
      t.event.kind = down ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp;
    } else {
      return fail("unknown control '" + control + "' (pointer, key or pad)");
    }
    if (w.size() != expected) return fail("unexpected words after the event");
    _events.push_back(t);
  }
  return true;
}

bool ScriptedInput::Load(const std::string& path, std::string& error) {
  Files::ReadError readError;
  auto text = Files::ReadText(path, &readError);
  if (!text) {
    error = "cannot read input script " + readError.message;
    return false;
  }
  return Parse(*text, path, error);
}

void ScriptedInput::Poll(double realTime, std::vector<InputEvent>& out) {
  // Releases owed from the previous call go first, so a second tap of the same key reads as
  // release, then press.
  for (auto& e : _releaseNextFrame) out.push_back(e);
  _releaseNextFrame.clear();
  // The slack absorbs rounding in summed frame times: an event at 0.3 is due at 0.2999999999. The
  // loop takes all events due by now, so a long frame drops none.
  while (_next < _events.size() && _events[_next].time <= realTime + 1e-9) {
    const Timed& t = _events[_next++];
    out.push_back(t.event);
    if (t.tap) _releaseNextFrame.push_back(Release(t.event));
  }
}

}  // namespace rr
