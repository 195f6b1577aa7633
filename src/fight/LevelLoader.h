// LevelLoader: turns a level's phase files into dormant move instances before the fight.
//
// On its first frame it reads every phase file (MoveConverter), copies the template bound to the
// class each move spawns (MoveRegistry, chosen by the record's kind) under the holder "Attacks"
// (tagged "AttacksHolder"), fills the class on the copy from the move's record, leaves the copy
// inactive and queues it with its tick and that binding, through which the timeline later
// hands it the boss. The
// timeline (TickManager) takes the phases one at a time with GetActions(). Within a phase,
// moves are ordered by tick, and moves that share a tick come out in the reverse of their file
// order. "BossText" copies go under the HUD root instead, so clearing the attacks keeps them.
//
// A failure (no files, a file that does not read, an unknown type, a type whose class or
// template is missing) is logged as an error and stops the start where it happened: the phases
// built before it stay, but the loader never becomes ready.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "fight/MoveRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class GameObject;
struct MoveBinding;

/// One queued move.
struct TickedMove {
  float tick = 0;                        // seconds of phase time
  Ref<GameObject> instance;              // dormant until the move fires
  const MoveBinding* binding = nullptr;  // the class it was built for (MoveRegistry)
};
using PhaseQueue = std::deque<TickedMove>;

class LevelLoader : public Component {
 public:
  /// Authored: the level's phase files (paths), one per phase, in phase order.
  std::vector<std::string> jsonFiles;
  /// How messages name each of jsonFiles (the paths themselves when empty).
  std::vector<std::string> jsonNames;

  /// Fills jsonFiles from a level folder (phase0.json, phase1.json, ...). False, with the reason
  /// logged, when the folder has no usable phase files.
  bool UseLevelFolder(const std::string& dir);

  /// The next phase's queue, in file order. Past the last phase: logs a warning and returns an
  /// empty queue.
  PhaseQueue GetActions();
  /// True once every file has been read and built.
  bool LoaderReady() const { return _isFinished; }
  /// Fills `queue` from one move list (sorted by tick, equal ticks in reverse file order).
  /// Throws std::runtime_error on an unknown type or a move that cannot be built.
  void InitializeMoveList(const JsonObjects::MoveListObj& moveList, PhaseQueue& queue);

  /// The error that stopped the last start, empty when none.
  const std::string& lastError() const { return _lastError; }
  /// The "Attacks" holder.
  GameObject* holder() const { return _parent.get(); }
  /// Phases not yet taken by GetActions().
  size_t phasesLeft() const { return _multiPhaseActions.size(); }

  void OnStart() override;

 private:
  GameObject* CreateInstance(const JsonObjects::MoveObj& record, const MoveBinding*& binding);

  std::deque<PhaseQueue> _multiPhaseActions;
  Ref<GameObject> _parent;
  bool _isFinished = false;
  std::string _lastError;
  std::string _currentFile;  // the file being built, for messages
};

}  // namespace rr
