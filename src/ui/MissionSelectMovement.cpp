#include "ui/MissionSelectMovement.h"

#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "progress/DataManager.h"
#include "progress/LevelCluster.h"
#include "progress/LevelNode.h"
#include "progress/LineCollider.h"
#include "progress/ModuleUnlocker.h"
#include "progress/SaveFile.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UI_LevelSelectManager.h"

namespace rr {

void MissionSelectMovement::OnCreate() { RegisterAs<MapScrollSource>(); }

void MissionSelectMovement::SetUnlocks() {
  if (auto* unlocker = gameObject().GetComponentInChildren<ModuleUnlocker>(true)) unlocker->UnlockModules();
}

LevelNode* MissionSelectMovement::GetLevelNode(int32_t id) const {
  for (const Ref<LevelNode>& n : _missionList)
    if (n && n->levelId == id) return n.get();
  return nullptr;
}

void MissionSelectMovement::PlaceOn(LevelNode* node) {
  if (!node || !player) return;
  _currentLevel = node;
  const Vector3 at = node->transform().position();
  player->transform().SetPosition({at.x, at.y, player->transform().position().z});
}

void MissionSelectMovement::OnStart() {
  _missionList.clear();
  for (LevelNode* n : gameObject().GetComponentsInChildren<LevelNode>(true)) _missionList.push_back(n);
  if (!uiManager) uiManager = Find<UI_LevelSelectManager>();
  if (DataManager* data = Find<DataManager>()) _currentIndex = data->GetLastLevelAttemptedIndex(false);
  if (!_missionList.empty()) PlaceOn(_missionList.front().get());
  if (LevelNode* last = GetLevelNode(_currentIndex)) PlaceOn(last);
  else if (!_missionList.empty())
    Log::Warning(SaveFile::Path() + ": _lastLevelAttemptedIndexNotTutorial = " + std::to_string(_currentIndex) +
                 " has no node on the map; the cursor starts on the tutorial's node");
  _latestTouch = TouchInfo{};
  SetUnlocks();
}

// ---- Input --------------------------------------------------------------------------------

bool MissionSelectMovement::InputBlocked() const {
  return _traveling || (uiManager && uiManager->currentScreen != ScreenType::Map) ||
         (uiManager && uiManager->DialogShown());
}

void MissionSelectMovement::OnUpdate() {
  ReadKeys();
  ReadPointer();
  if (_traveling) {
    Traverse();
  } else if (player) {
    if (_currentLevel) PlaceOn(_currentLevel.get());
    player->transform().SetEulerAngles({0, 0, 0});
  }
}

void MissionSelectMovement::ReadKeys() {
  if (uiManager && (Input::GetKeyDown(Key::Escape))) {
    uiManager->Back();
    return;
  }
  const bool play = Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Input::ButtonKey()) || Input::GetPadDown();
  if (play && uiManager && uiManager->DialogShown() && uiManager->modalWindowPanel) {
    uiManager->modalWindowPanel->PressFocused();  // the dialog's own keys may have moved the focus
    return;
  }
  if (InputBlocked()) return;
  if (play && uiManager) {
    uiManager->LoadSelectedLevel();
    return;
  }
  if (Input::GetKeyDown(Key::Left)) StepToward({-1, 0});
  else if (Input::GetKeyDown(Key::Right)) StepToward({1, 0});
  else if (Input::GetKeyDown(Key::Up)) StepToward({0, 1});
  else if (Input::GetKeyDown(Key::Down)) StepToward({0, -1});
}

void MissionSelectMovement::ReadPointer() {
  const Vector2 pointer = Input::pointerPosition();
  const float now = static_cast<float>(world().time().unscaledTime);
  // A press on the interface belongs to the interface: it neither moves the cursor nor drags.
  if (Input::GetPointerDown() && !Input::IsPointerOverInterface() && !InputBlocked()) {
    _latestTouch = TouchInfo{pointer, now, {}, 0};
    _touchTracked = true;
    _lastPointer = pointer;
    if (auto* camera = Find<CameraController>())
      camera->SetTouches({CameraTouch{CameraTouch::Phase::Began, pointer, {0, 0}}});
    return;
  }
  if (!_touchTracked) return;
  if (Input::GetPointer()) {
    if (auto* camera = Find<CameraController>())
      camera->SetTouches({CameraTouch{CameraTouch::Phase::Moved, pointer, pointer - _lastPointer}});
    _lastPointer = pointer;
    return;
  }
  _latestTouch.endPos = pointer;
  _latestTouch.endTime = std::max(now, std::numeric_limits<float>::min());
  _touchTracked = false;
  if (_latestTouch.Finished() && !_latestTouch.IsSwipe() && !InputBlocked()) TraverseOverworld();
  _latestTouch = TouchInfo{};
}

// ---- Choosing the target ------------------------------------------------------------------

void MissionSelectMovement::TraverseOverworld(GameObject* node) {
  LevelNode* hitNode = nullptr;
  LineCollider* hitLine = nullptr;
  if (node) {
    hitNode = node->GetComponent<LevelNode>();
  } else {
    const Camera* cam = world().Service<Graphics>().mainCamera();
    if (!cam) return;
    const Vector2 p = Input::pointerPosition();
    const Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
    for (const Ref<LevelNode>& n : _missionList) {
      if (!n) continue;
      Collider2D* c = n->gameObject().GetComponent<Collider2D>();
      if (c && c->enabled() && c->OverlapPoint({w.x, w.y})) {
        hitNode = n.get();
        break;
      }
    }
    if (!hitNode)
      for (LineCollider* line : gameObject().GetComponentsInChildren<LineCollider>()) {
        auto* box = line->gameObject().GetComponent<BoxCollider2D>();
        if (box && box->enabled() && box->OverlapPoint({w.x, w.y})) {
          hitLine = line;
          break;
        }
      }
  }
  LevelNode* current = _currentLevel.get();
  if (!current) return;
  std::vector<LevelNode*> path;
  if (hitNode) {
    if (hitNode->Status() == LevelStatus::Locked || hitNode == current) return;
    path = GeneratePath(current, hitNode);
    if (DataManager* data = Find<DataManager>()) data->SetLastLevelAttemptedIndex(hitNode->levelId);
  } else if (hitLine && hitLine->lowerLevel && hitLine->upperLevel) {
    LevelNode* lower = hitLine->lowerLevel.get();
    LevelNode* upper = hitLine->upperLevel.get();
    if (upper->Status() == LevelStatus::Locked) return;
    LevelNode* target = nullptr;
    if (lower->majorLevelNum < current->majorLevelNum) target = lower;
    else if (current->majorLevelNum < upper->majorLevelNum) target = upper;
    else if (current->minorLevelNum >= lower->minorLevelNum) {
      if (upper->minorLevelNum >= current->minorLevelNum) return;
      target = upper;
    } else {
      target = lower;
    }
    if (target == current) return;
    path = GeneratePath(current, target);
  } else {
    return;
  }
  TravelPath(path);
}

void MissionSelectMovement::StepToward(Vector2 direction) {
  LevelNode* current = _currentLevel.get();
  if (!current) return;
  const Vector3 from = current->transform().position();
  LevelNode* best = nullptr;
  float bestScore = -1;
  for (LevelNode* n : Neighbours(current)) {
    if (n->Status() == LevelStatus::Locked) continue;
    const Vector3 to = n->transform().position();
    const Vector2 offset{to.x - from.x, to.y - from.y};
    const float alignment = Vector2::Dot(offset.normalized(), direction);
    if (alignment < STEP_MIN_ALIGNMENT) continue;
    // The neighbour most nearly that way; between equals the nearer.
    const float score = alignment - offset.magnitude() * 1e-4f;
    if (score > bestScore) {
      bestScore = score;
      best = n;
    }
  }
  if (!best) return;
  if (DataManager* data = Find<DataManager>()) data->SetLastLevelAttemptedIndex(best->levelId);
  TravelPath({current, best});
}

// ---- The path -----------------------------------------------------------------------------

std::vector<LevelNode*> MissionSelectMovement::Neighbours(LevelNode* node) const {
  std::vector<LevelNode*> out;
  for (const Ref<LevelNode>& n : node->nextNodes)
    if (n) out.push_back(n.get());
  for (const Ref<LevelNode>& n : node->prevNodes)
    if (n) out.push_back(n.get());
  GameObject* parent = node->gameObject().parent();
  if (parent && parent->CompareTag(LevelCluster::TAG))
    if (auto* cluster = parent->GetComponent<LevelCluster>(); cluster && cluster->Contains(node))
      for (LevelNode* n : cluster->GetAdjacentNodes(node)) out.push_back(n);
  return out;
}

float MissionSelectMovement::CalculateDistance(const LevelNode* a, const LevelNode* b) const {
  const LevelCluster* cluster = a->levelCluster();
  return cluster && cluster->Contains(b) ? IN_CLUSTER_HOP : HOP;
}

std::vector<LevelNode*> MissionSelectMovement::GeneratePath(LevelNode* start, LevelNode* target) const {
  const float inf = std::numeric_limits<float>::infinity();
  const size_t n = _missionList.size();
  std::vector<float> distance(n, inf);
  std::vector<int> previous(n, -1);
  std::vector<bool> visited(n, false);
  auto indexOf = [this](const LevelNode* node) {
    for (size_t i = 0; i < _missionList.size(); ++i)
      if (_missionList[i].get() == node) return static_cast<int>(i);
    return -1;
  };
  const int from = indexOf(start), to = indexOf(target);
  if (from < 0 || to < 0) return {};
  distance[from] = 0;
  for (;;) {
    // The unvisited node nearest the start; among equals the first in list order.
    int at = -1;
    for (size_t i = 0; i < n; ++i)
      if (!visited[i] && distance[i] < inf && (at < 0 || distance[i] < distance[at])) at = static_cast<int>(i);
    if (at < 0) return {};  // nothing reaches the target
    visited[at] = true;
    if (at == to) break;
    LevelNode* node = _missionList[at].get();
    for (LevelNode* next : Neighbours(node)) {
      const int j = indexOf(next);
      if (j < 0 || visited[j]) continue;
      const float d = distance[at] + CalculateDistance(node, next);
      if (d < distance[j]) {
        distance[j] = d;
        previous[j] = at;
      }
    }
  }
  std::vector<LevelNode*> path;
  for (int i = to; i >= 0; i = previous[i]) path.insert(path.begin(), _missionList[i].get());
  return path;
}

void MissionSelectMovement::TravelPath(std::vector<LevelNode*> travelList) {
  if (travelList.empty()) return;
  playerMoving.Invoke();
  HideCenterButton();
  if (auto* camera = Find<CameraController>()) camera->SetStateFollowing();
  _path.clear();
  for (LevelNode* n : travelList) _path.push_back(n);
  _traveling = true;
  _currentPathIndex = 0;
  _nextPathIndex = 1;
  _travelStep = 0;
  if (player) _initialPosition = player->transform().position();
}

void MissionSelectMovement::Traverse() {
  if (_path.size() < 2 || !player || !_path[_currentPathIndex] || !_path[_nextPathIndex]) {
    _traveling = false;
    return;
  }
  const Vector3 from = _path[_currentPathIndex]->transform().position();
  const Vector3 to = _path[_nextPathIndex]->transform().position();
  const float f = travelCurve.Evaluate(_travelStep);
  const Vector3 at{from.x + f * (to.x - from.x), from.y + f * (to.y - from.y), player->transform().position().z};
  player->transform().SetPosition(at);
  const float heading = std::atan2(to.y - at.y, to.x - at.x) * Mathf::kRad2Deg - 90;
  if (Vector2{to.x - at.x, to.y - at.y}.magnitude() > 1e-4f) player->transform().SetEulerAngles({0, 0, heading});
  _travelStep += Time::deltaTime() * travelSpeed;
  if (Vector2{to.x - at.x, to.y - at.y}.magnitude() >= ARRIVED) return;
  ++_currentPathIndex;
  _currentLevel = _path[_currentPathIndex];
  if (_currentPathIndex + 1 >= static_cast<int>(_path.size())) {
    _traveling = false;
    PlaceOn(_currentLevel.get());
  } else {
    ++_nextPathIndex;
  }
  _travelStep = 0;
}

// ---- The camera's questions ---------------------------------------------------------------

bool MissionSelectMovement::CanScroll() const { return !uiManager || uiManager->currentScreen == ScreenType::Map; }

int MissionSelectMovement::CurrentScreen() const { return uiManager ? static_cast<int>(uiManager->currentScreen) : 0; }

bool MissionSelectMovement::LevelTwoUncompleted() const {
  const DataManager* data = Find<DataManager>();
  return data && data->GetLevelStatus(UI_LevelSelectManager::SECOND_LEVEL) == LevelStatus::Uncompleted;
}

void MissionSelectMovement::ShowCentreButton(bool shown) {
  if (shown) ShowCenterButton();
  else HideCenterButton();
}

void MissionSelectMovement::ShowCenterButton() {
  if (uiManager) uiManager->ShowPlayerCenterButton();
}

void MissionSelectMovement::HideCenterButton() {
  if (uiManager) uiManager->HidePlayerCenterButton();
}

}  // namespace rr
