// InputRecorder: an input source that passes another source's events through and keeps every
// one of them with the frame it arrived in, and the time step of every frame, as a Recording
// (app/Recording.h) that replays the fight exactly. A window run keeps its real frame times; a
// replay steps the same ones. Registered as the World's ReplaySource, it starts a recording
// afresh as each fight begins (the fight starts its clock and random generator afresh too), so
// a fight entered from the map, restarted or reached by "Next" replays like a --level one, and
// hands the recording of each fight's first win to the leaderboard client.
#pragma once

#include <string>

#include "app/Recording.h"
#include "fight/FightServices.h"
#include "platform/core/Input.h"

namespace rr {
class World;
}

namespace rr::app {

class InputRecorder : public InputSource, public ReplaySource {
 public:
  /// Records what `inner` gives (nullptr: no events) for the frames of `world`, which polls it
  /// once a frame; `header` names the build, level, loadout and seed.
  InputRecorder(InputSource* inner, const World& world, Recording header)
      : _inner(inner), _world(world), _recording(std::move(header)) {}

  void Poll(double realTime, std::vector<InputEvent>& out) override;

  /// What has been recorded so far.
  const Recording& recording() const { return _recording; }
  /// Takes the loadout from the ship in play into the recording.
  void NoteLoadout();
  /// Writes the recording to `path` atomically; false with `error` set when it cannot.
  bool Save(const std::string& path, std::string* error = nullptr) const;
  size_t count() const { return _recording.events.size(); }
  /// Whether a fight began: the recording is of the last one.
  bool fightStarted() const { return _inFight; }
  std::string WinRecording(int32_t levelId) override;
  void FightStarted(int32_t levelId, bool god) override;
  void NoteRestart(bool restart) override { _recording.restart = restart; }

 private:
  InputSource* _inner;
  const World& _world;
  Recording _recording;
  bool _inFight = false;  // a fight began: the recording is of it (before, of the menus)
  bool _winSent = false;  // the fight's first win's recording went out: later wins are not its first
  bool _full = false;     // the recording reached the reader's bounds and stopped
};

}  // namespace rr::app
