// LevelNode: one level on the mission-select map. It owns the node's status (read from the save
// at the map's start by CheckCompletedLevels), its unlocks (applied when the status becomes
// Completed), its look (the sprite fading toward its target alpha, the checkmark's turn and
// pop when completed), its lines to the next nodes and to the node below it in its cluster
// (one "LevelNodeLine" object each, with a LineCollider), and what happens when the map cursor
// (tagged "Player") touches it: the level select shows the level, the palette and the camera
// offset follow the node, and the level's leaderboard is asked for at most once per
// _timeToReload seconds.
//
// It does not own the map's connections (MissionSelectMovement walks them) nor the cluster's
// counts (LevelCluster).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/draw/Color.h"
#include "platform/tween/Tween.h"
#include "player/ModuleTypes.h"
#include "progress/LevelStatus.h"

namespace rr {

class LevelCluster;
class LineRenderer;
class Renderer;
class SpriteRenderer;
class UnlockableBase;

class LevelNode : public Component {
 public:
  static constexpr const char* TAG = "LevelNode";
  static constexpr const char* LINE_TAG = "LevelNodeLine";
  static constexpr const char* NAME_PREFIX = "LevelNode_";  // + the level id
  static constexpr const char* CHECKMARK = "Checkmark";     // child shown once completed
  static constexpr const char* LOCK = "Lock";               // shown while locked (child of "Label")
  static constexpr const char* LOCK_PATH = "Label/Lock";
  static constexpr const char* CHECK_ROTATION_ID = "checkRot";
  static constexpr float CHECK_TURN = 135;            // degrees, the checkmark's turn
  static constexpr float CHECK_TURN_RANDOM = 0.2f;    // the turn is scaled by 1 ± this
  static constexpr float CHECK_SECONDS_PER_DIGIT = 0.5f;  // × (levelId mod 10)
  static constexpr float CHECK_BASE_SECONDS = 0.3f;
  static constexpr float RELOAD_SECONDS = 120;        // between two leaderboard fetches
  static constexpr float COLOR_RATE = 12;             // per second, the sprite's lerp
  static constexpr float LOCKED_LINE_ALPHA = 0.25f;   // a line toward a locked node
  static constexpr float LOCKED_NODE_ALPHA = 0.5f;

  // Authored (map file, set by the map scene).
  int32_t levelId = 0;
  int32_t difficulty = 0;
  std::string sceneName = "LevelName";
  std::vector<std::shared_ptr<const UnlockableBase>> unlocks;
  std::optional<int32_t> applyPalette;
  bool forceLoadout = false;
  PlayerAttackType playerAttack = PlayerAttackType::Classic;
  PlayerMovementType playerMovement = PlayerMovementType::Classic;
  bool overrideCameraOffset = false;
  Vector2 cameraOffset;           // world units
  std::string levelNodeLine;      // template of a line object (a LineRenderer)
  std::vector<Ref<LevelNode>> nextNodes;
  std::vector<Ref<LevelNode>> prevNodes;

  // Worked out on the first frame.
  int32_t majorLevelNum = 0;
  int32_t minorLevelNum = 0;
  Ref<LevelNode> aboveNode;
  Ref<LevelNode> belowNode;

  LevelStatus Status() const { return _status; }
  /// Stores a new status; a change to Completed runs CompleteLevel(). A value outside
  /// LevelStatus throws std::invalid_argument naming "value".
  void SetStatus(int value);
  void SetStatus(LevelStatus value) { SetStatus(static_cast<int>(value)); }
  bool IsUnlocked() const { return _status != LevelStatus::Locked; }
  bool IsCompleted() const { return _status == LevelStatus::Completed; }
  /// Applies the unlocks and plays the checkmark.
  void CompleteLevel();
  void ApplyUnlocks();
  /// The setter's effect without its check, when old and new differ.
  void StatusUpdatedEvent(LevelStatus oldStatus, LevelStatus newStatus);

  /// The last leaderboard rows fetched for this level (each a list of values), or none yet.
  const std::optional<std::vector<std::vector<std::string>>>& CachedTimes() const { return _cachedTimes; }
  void SetCachedTimes(std::vector<std::vector<std::string>> rows) { _cachedTimes = std::move(rows); }
  bool IsReady() const { return _loadedFromFile; }
  /// Waits for the save, then takes the status from it (not used by the map's start).
  Routine LoadStatusFromSaveFile();
  /// Waits until `node` is ready, then unlocks it if it is locked (not used by the map's start).
  Routine UnlockNextLevel(Ref<LevelNode> node);

  /// The cluster this node is a child of, or null.
  LevelCluster* levelCluster() const { return _levelCluster.get(); }
  SpriteRenderer* sprite() const { return _sprite.get(); }
  GameObject* checkmark() const { return _checkmark.get(); }
  const std::vector<Ref<LineRenderer>>& lines() const { return _lines; }
  bool shouldReloadScores() const { return _shouldReloadScores; }
  /// Seconds the checkmark animation of a completion takes: (levelId mod 10) × 0.5 + 0.3.
  float checkmarkSeconds() const;

  /// The cursor reached the node (also what a contact with the cursor does).
  void CursorArrived();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnContactStart(Collider2D& other) override;
  void OnContactStay(Collider2D& other) override;

 private:
  void PlaceInCluster();
  void MakeLine(LevelNode* upper);
  void ReloadScores();
  Routine ThrottleScores();
  Routine PassScoresOn();

  LevelStatus _status = LevelStatus::Locked;
  Ref<LevelCluster> _levelCluster;
  std::vector<Ref<LineRenderer>> _lines;
  std::vector<Ref<GameObject>> _linesGOs;
  Ref<SpriteRenderer> _sprite;
  Color _orgColor;
  Color _targetColor;
  Ref<GameObject> _checkmark;
  Ref<GameObject> _lock;
  std::vector<Ref<Renderer>> _decorations;  // the children's drawables, faded with the node
  Tween _checkTurn, _checkScale;
  bool _shouldReloadScores = true;
  float _timeToReload = RELOAD_SECONDS;
  bool _loadedFromFile = false;
  bool _waitingForScores = false;
  std::optional<std::vector<std::vector<std::string>>> _cachedTimes;
};

}  // namespace rr
