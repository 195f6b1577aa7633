// ScriptedInput: an input source that replays a text file of timed presses and releases, for
// headless runs, tests and recorded demonstrations.
//
// Format: one event per line, "#" starts a comment, blank lines are skipped.
//   <seconds> down|up pointer [X Y]     primary pointer button (screen pixels, top-left origin)
//   <seconds> move pointer X Y          pointer motion
//   <seconds> down|up key NAME          NAME: a KeyName (Input.h): Space R Escape Enter ... A..Z Num0..Num9
//   <seconds> down|up pad               the gamepad button
//   <seconds> tap pointer|key NAME|pad  down, then up one frame later
// Seconds are real seconds since the start of the run (finite, from 0); an event takes effect
// in the first frame that ends at or after its time. Lines must be in time order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace rr {

class ScriptedInput : public InputSource {
 public:
  struct Timed {
    double time;
    InputEvent event;
    bool tap = false;  // followed by the matching release one frame later
  };

  /// Parses script text. On a malformed line returns false and sets `error` to
  /// "<source>:<line>: <what is wrong>".
  bool Parse(const std::string& text, const std::string& source, std::string& error);
  /// Reads and parses a file.
  bool Load(const std::string& path, std::string& error);

  void Poll(double realTime, std::vector<InputEvent>& out) override;
  const std::vector<Timed>& events() const { return _events; }

 private:
  std::vector<Timed> _events;
  size_t _next = 0;
  std::vector<InputEvent> _releaseNextFrame;
};

}  // namespace rr
