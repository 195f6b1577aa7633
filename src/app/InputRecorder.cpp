#include "app/InputRecorder.h"

#include <algorithm>

#include "platform/base/Files.h"
#include "platform/core/World.h"
#include "player/PlayerAttacks.h"
#include "player/PlayerMovements.h"

namespace rr::app {

void InputRecorder::Poll(double realTime, std::vector<InputEvent>& out) {
  const size_t first = out.size();
  if (_inner) _inner->Poll(realTime, out);
  // A recording stays within what the reader takes: past it, the run goes on unrecorded.
  if (_full || _recording.steps.size() == static_cast<size_t>(Recording::MAX_FRAMES) ||
      _recording.events.size() + (out.size() - first) > Recording::MAX_EVENTS) {
    _full = true;
    return;
  }
  // The world polls in its input phase, after it has taken this frame's step.
  _recording.steps.push_back(std::min(_world.time().unscaledDeltaTime, Recording::MAX_STEP));
  const long frame = static_cast<long>(_recording.steps.size());
  auto& events = _recording.events;
  for (size_t i = first; i < out.size(); ++i) {
    const InputEvent& e = out[i];
    if (e.kind == InputEvent::Kind::FocusLost) continue;  // a replay keeps the focus
    if (e.kind == InputEvent::Kind::Text) continue;       // only the options page reads typed text
    // The one button is recorded as the gamepad's, which presses whatever key a replay binds;
    // another key counts only when the game keeps it for itself (pause, restart), since any
    // other did nothing here and might be a replaying machine's button.
    InputEvent kept = e;
    if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
      if (e.key == _world.input().buttonKey)
        kept = InputEvent(e.kind == InputEvent::Kind::KeyDown ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp);
      else if (!ReservedKey(e.key))
        continue;
    }
    // Motions in a row within a frame leave only the last position: one is kept.
    const bool motion = kept.kind == InputEvent::Kind::PointerMove;
    if (motion && !events.empty() && events.back().frame == frame && events.back().event.kind == kept.kind)
      events.back().event = kept;
    else
      events.push_back({frame, kept});
  }
}

std::string InputRecorder::WinRecording(int32_t levelId) {
  if (!_inFight || _winSent || _full || levelId != _recording.level || _recording.god) return "";
  _winSent = true;
  NoteLoadout();
  return _recording.Text();
}

void InputRecorder::FightStarted(int32_t levelId, bool god) {
  _recording.level = levelId;
  _recording.god = god;
  _recording.restart = false;
  _recording.steps.clear();
  _recording.events.clear();
  _inFight = true;
  _winSent = false;
  _full = false;
}

// The loadout the ship flies with (a tutorial equips its own).
void InputRecorder::NoteLoadout() {
  if (const auto* attacks = _world.FindObjectOfType<PlayerAttacks>(true)) _recording.attack = attacks->attackType;
  if (const auto* movements = _world.FindObjectOfType<PlayerMovements>(true))
    _recording.movement = movements->movementType;
}

bool InputRecorder::Save(const std::string& path, std::string* error) const {
  return Files::WriteAtomic(path, _recording.Text(), error);
}

}  // namespace rr::app
