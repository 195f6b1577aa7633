#include "app/RecordedInput.h"

namespace rr::app {

void RecordedInput::Poll(double, std::vector<InputEvent>& out) {
  ++_frame;
  const auto& events = _recording.events;
  while (_next < events.size() && events[_next].frame <= _frame) out.push_back(events[_next++].event);
}

}  // namespace rr::app
