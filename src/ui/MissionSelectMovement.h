// MissionSelectMovement: the map cursor. It owns the list of the map's level nodes, where the
// cursor is (the node it sits on or last reached) and its journeys: a tap or click on an open
// node or on a line picks a target, the shortest chain of connected nodes is searched (hops
// inside a cluster count 0.1, others 1.0) and the cursor flies it node by node, touching every
// node on the way. It reads the pointer as touches (a press and its release within 30 pixels
// is a tap, farther a swipe that drags the map), the arrow keys and the d-pad (one hop to the
// neighbour that way), and Enter / Space / the south button (play the level) and Escape (back).
//
// It is the map's MapScrollSource: the camera asks it whether the map may be dragged. The
// nodes react to the cursor themselves (LevelNode); the screen around is UI_LevelSelectManager.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/ActionList.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "presentation/CameraController.h"

namespace rr {

class LevelNode;
class UI_LevelSelectManager;

/// One touch as the cursor reads it.
struct TouchInfo {
  static constexpr float SWIPE_PIXELS = 30;  // farther than this from the start is a swipe
  Vector2 startPos;  // screen pixels
  float startTime = 0;
  Vector2 endPos;    // screen pixels
  float endTime = 0;  // seconds; 0 while the finger is down

  bool IsSwipe() const { return (endPos - startPos).magnitude() > SWIPE_PIXELS; }
  bool Finished() const { return endTime > 0; }
};

class MissionSelectMovement : public Component, public MapScrollSource {
 public:
  static constexpr float ARRIVED = 0.1f;            // world units from a hop's end
  static constexpr float IN_CLUSTER_HOP = 0.1f;     // path length of a hop inside a cluster
  static constexpr float HOP = 1.0f;                // path length of any other hop
  static constexpr float STEP_MIN_ALIGNMENT = 0.3f; // cosine: an arrow key's neighbour must lie that way
  static constexpr int32_t CURSOR_RULE_LEVEL = 41;  // once open, presses over the interface stay there

  // Authored.
  Ref<GameObject> player;  // the cursor
  Ref<UI_LevelSelectManager> uiManager;
  float travelSpeed = 4;   // hop progress per second
  AnimationCurve travelCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  ActionList<> playerMoving;  // raised when a journey starts

  void SetUnlocks();
  /// Picks a target from the pointer (or `node`, when given) and starts the journey.
  void TraverseOverworld(GameObject* node = nullptr);
  void TravelPath(std::vector<LevelNode*> travelList);
  void Traverse();
  /// The shortest chain from `start` to `target`, both included; empty when none reaches it.
  std::vector<LevelNode*> GeneratePath(LevelNode* start, LevelNode* target) const;
  float CalculateDistance(const LevelNode* a, const LevelNode* b) const;
  LevelNode* GetLevelNode(int32_t id) const;
  /// One hop toward the open neighbour that lies in `direction` (world), if any.
  void StepToward(Vector2 direction);

  // MapScrollSource.
  bool CanScroll() const override;
  int CurrentScreen() const override;
  bool LevelTwoUncompleted() const override;
  void ShowCentreButton(bool shown) override;
  void ShowCenterButton();
  void HideCenterButton();

  LevelNode* currentLevel() const { return _currentLevel.get(); }
  bool traveling() const { return _traveling; }
  const std::vector<Ref<LevelNode>>& missionList() const { return _missionList; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ReadPointer();
  void ReadKeys();
  void FeedCamera();
  bool InputBlocked() const;
  std::vector<LevelNode*> Neighbours(LevelNode* node) const;
  void PlaceOn(LevelNode* node);

  std::vector<Ref<LevelNode>> _missionList;
  Ref<LevelNode> _currentLevel;
  int32_t _currentIndex = 1;
  bool _traveling = false;
  std::vector<Ref<LevelNode>> _path;
  int _currentPathIndex = 0;
  int _nextPathIndex = 1;
  float _travelStep = 0;
  Vector3 _initialPosition;
  TouchInfo _latestTouch;
  bool _touchTracked = false;
  Vector2 _lastPointer;
};

}  // namespace rr
