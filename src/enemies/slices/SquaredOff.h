// SquaredOff: the "SquaredOff" move. On the boss's centre it lays out a ring of `blockCount`
// SquaredOffBlocks (switched off) and runs its phases: the spread (a random block, then its
// neighbours on both sides, one step a second, until the two fronts meet), then
// `PhaseTwoIterations` iterations that each blink `StartBlinkCount` randomly chosen blocks
// (one more every iteration) and last StartDamageDuration + 1 s. Then every block is switched
// off; the object stays. A spawner, not an attack: ClearAttacks stops its phases and switches
// every block off at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/AttackSpawner.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rr {

class SquaredOffBlock;

class SquaredOff : public Component, public AttackSpawner {
 public:
  std::string blockTemplate = "SquaredOffBlock";
  Ref<EnemyBase> attachedEnemy;     // set by the timeline
  int32_t blockCount = 8;
  int32_t StartBlinkCount = 0;      // key StartBlinkCount: blocks of the first iteration
  float StartDamageDuration = 0;    // key StartDamageDuration: seconds of warning per blink
  int32_t PhaseTwoIterations = 0;   // key PhaseTwoIteration
  std::vector<Ref<SquaredOffBlock>> blocks;
  Ref<GameObject> tempObject;
  std::vector<Vector3> positions;

  static constexpr float RING = 3.37f;      // world units from the centre to a block's centre
  static constexpr float STEP_TIME = 1.0f;  // seconds between steps of the spread
  static constexpr float ITERATION_EXTRA = 1.0f;  // seconds an iteration lasts beyond the warning

  void OnStart() override;
  /// The phases stop and every block is switched off, as at the end.
  void StopSpawning() override;
  /// True once every block has been switched off at the end.
  bool finished() const { return _finished; }

  static void RegisterMove();

 private:
  Routine Phases();
  void SwitchOn(int index);
  void SwitchAllOff();
  bool _finished = false;
};

}  // namespace rr
