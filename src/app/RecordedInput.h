// RecordedInput: the input source of a replay: each frame it gives the events a Recording kept
// for that frame, counting the frames it is polled.
#pragma once

#include "app/Recording.h"
#include "platform/core/Input.h"

namespace rr::app {

class RecordedInput : public InputSource {
 public:
  explicit RecordedInput(const Recording& recording) : _recording(recording) {}
  void Poll(double realTime, std::vector<InputEvent>& out) override;
  long frame() const { return _frame; }

 private:
  const Recording& _recording;
  long _frame = 0;
  size_t _next = 0;
};

}  // namespace rr::app
