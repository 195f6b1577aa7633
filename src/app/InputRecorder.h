// InputRecorder: an input source that passes another source's events through and keeps every
// one of them, with its frame and real time, for a replay. Save() writes them in the input-script
// format (ScriptedInput.h) behind a header comment that names the seed and the frame time the
// replay needs:
//   # rimrider recording: seed 7 dt 0.0166666675
// Each event is written at the middle of the frame it arrived in, so reading the time back
// lands it in the same frame whatever the rounding; its frame and real time follow as a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace rr::app {

class InputRecorder : public InputSource {
 public:
  static constexpr const char* HEADER = "# rimrider recording:";

  struct Header {
    uint64_t seed = 0;
    float dt = 0;  // seconds, the fixed frame time the recording was stepped with
  };

  /// Records what `inner` gives (nullptr: records nothing) for a run stepped by `dt` seconds a
  /// frame with randomness seeded by `seed`.
  InputRecorder(InputSource* inner, uint64_t seed, float dt) : _inner(inner), _header{seed, dt} {}

  void Poll(double realTime, std::vector<InputEvent>& out) override;

  /// The recording as input-script text.
  std::string Text() const;
  /// Writes Text() to `path` atomically; false with `error` set when it cannot.
  bool Save(const std::string& path, std::string* error = nullptr) const;
  size_t count() const { return _events.size(); }

  /// The header of a recording, nullopt for a script without one.
  static std::optional<Header> ReadHeader(const std::string& scriptText);

 private:
  struct Recorded {
    long frame;
    double realTime;  // seconds since the start of the run, as the frame saw it
    InputEvent event;
  };
  InputSource* _inner;
  Header _header;
  long _frame = 0;
  std::vector<Recorded> _events;
};

}  // namespace rr::app
