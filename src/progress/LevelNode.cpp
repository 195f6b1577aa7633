#include "progress/LevelNode.h"

#include <stdexcept>

#include "online/LeaderboardManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraController.h"
#include "progress/DataManager.h"
#include "progress/LevelCluster.h"
#include "progress/LineCollider.h"
#include "progress/PaletteManager.h"
#include "progress/UnlockableBase.h"
#include "ui/UI_LevelSelectManager.h"

namespace rr {

void LevelNode::SetStatus(int value) {
  if (value < static_cast<int>(LevelStatus::Locked) || value > static_cast<int>(LevelStatus::Completed))
    throw std::invalid_argument("value");
  const auto status = static_cast<LevelStatus>(value);
  if (status == _status) return;
  _status = status;
  if (status == LevelStatus::Completed) CompleteLevel();
}

void LevelNode::StatusUpdatedEvent(LevelStatus oldStatus, LevelStatus newStatus) {
  if (oldStatus == newStatus) return;
  _status = newStatus;
  if (newStatus == LevelStatus::Completed) CompleteLevel();
}

void LevelNode::ApplyUnlocks() {
  DataManager* data = Find<DataManager>();
  if (!data) {
    Log::Warning("LevelNode " + gameObject().name() + ": no DataManager, its unlocks wait for the next map start");
    return;
  }
  for (const auto& unlock : unlocks)
    if (unlock) ApplyUnlock(*unlock, *data, "LevelNode " + gameObject().name());
}

float LevelNode::checkmarkSeconds() const {
  return static_cast<float>(levelId % 10) * CHECK_SECONDS_PER_DIGIT + CHECK_BASE_SECONDS;
}

void LevelNode::CompleteLevel() {
  ApplyUnlocks();
  if (!_checkmark) return;
  const float seconds = checkmarkSeconds();
  const float turn = CHECK_TURN * Random::Range(1 - CHECK_TURN_RANDOM, 1 + CHECK_TURN_RANDOM);
  // A second completion in the same pass restarts the animation.
  _checkTurn.Kill();
  _checkScale.Kill();
  _checkmark->transform().SetLocalScale(Vector3{0, 0, 1});
  _checkmark->transform().SetLocalEulerAngles({0, 0, 0});
  _checkTurn = Own(Tweens::RotateLocalTo(_checkmark.get(), {0, 0, turn}, seconds));
  _checkTurn.SetId(CHECK_ROTATION_ID);
  _checkScale = Own(Tweens::ScaleTo(_checkmark.get(), Vector3{1, 1, 1}, seconds));
  _checkScale.SetEase(Ease::OutBack);
}

Routine LevelNode::LoadStatusFromSaveFile() {
  co_await WaitUntil([this] {
    DataManager* d = Find<DataManager>();
    return d && d->HasLoaded();
  });
  SetStatus(Find<DataManager>()->GetLevelStatus(levelId));
  _loadedFromFile = true;
  static const char* kNames[] = {"Locked", "Uncompleted", "Completed"};
  Log::Warning(std::to_string(levelId) + " loaded with status: " + kNames[static_cast<int>(_status)] + " from file");
}

Routine LevelNode::UnlockNextLevel(Ref<LevelNode> node) {
  co_await WaitUntil([node] { return !node || node->IsReady(); });
  if (!node || node->Status() != LevelStatus::Locked) co_return;
  if (DataManager* d = Find<DataManager>()) d->UnlockLevel(node->levelId);
  node->SetStatus(LevelStatus::Uncompleted);
}

// ---- Place and look -----------------------------------------------------------------------

void LevelNode::OnCreate() {
  GameObject* parent = gameObject().parent();
  if (parent && parent->CompareTag(LevelCluster::TAG)) _levelCluster = parent->GetComponent<LevelCluster>();
}

void LevelNode::PlaceInCluster() {
  GameObject* parent = gameObject().parent();
  if (!_levelCluster || !parent) {
    majorLevelNum = levelId;
    minorLevelNum = 0;
    return;
  }
  majorLevelNum = levelId / 10;
  const auto& siblings = parent->children();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] != &gameObject()) continue;
    minorLevelNum = static_cast<int32_t>(i) + 1;
    if (i > 0) belowNode = siblings[i - 1]->GetComponent<LevelNode>();
    if (i + 1 < siblings.size()) aboveNode = siblings[i + 1]->GetComponent<LevelNode>();
  }
}

void LevelNode::MakeLine(LevelNode* upper) {
  const Template* line = Templates::Find(levelNodeLine);
  if (!line) {
    Log::Warning("LevelNode " + gameObject().name() + ": no line template \"" + levelNodeLine + "\"");
    return;
  }
  GameObject* obj = Instantiate(*line, &gameObject());
  obj->SetTag(LINE_TAG);
  if (auto* ends = obj->GetComponent<LineCollider>()) {
    ends->lowerLevel = this;
    ends->upperLevel = upper;
  }
  _linesGOs.push_back(obj);
  _lines.push_back(obj->GetComponent<LineRenderer>());
}

void LevelNode::OnStart() {
  _sprite = gameObject().GetComponent<SpriteRenderer>();
  if (_sprite) _orgColor = _sprite->color;
  _checkmark = gameObject().FindChild(CHECKMARK);
  _lock = gameObject().FindChild(LOCK_PATH);
  for (GameObject* child : gameObject().children())
    if (!child->CompareTag(LINE_TAG))
      for (Renderer* r : child->GetComponentsInChildren<Renderer>(true)) _decorations.push_back(r);
  PlaceInCluster();
  Vector3 euler = transform().localEulerAngles();
  transform().SetLocalEulerAngles({euler.x, euler.y, Random::Range(0.0f, 360.0f)});
  for (const Ref<LevelNode>& next : nextNodes)
    if (next) MakeLine(next.get());
  if (belowNode) MakeLine(belowNode.get());
}

void LevelNode::OnUpdate() {
  // 1. Lines: full toward a node that is open, faint toward a locked one.
  for (size_t i = 0; i < _lines.size(); ++i) {
    LineRenderer* line = _lines[i].get();
    LevelNode* far = i < nextNodes.size() ? nextNodes[i].get() : belowNode.get();
    if (!line || !far) continue;
    const float alpha = far->Status() != LevelStatus::Locked ? 1.0f : LOCKED_LINE_ALPHA;
    line->startColor.a = alpha;
    line->endColor.a = alpha;
    const Vector3 from = transform().position();
    const Vector3 to = far->transform().position();
    line->SetPosition(0, from);
    line->SetPosition(1, {to.x, to.y, 0});
  }
  // 2. The node fades toward its target: hidden behind the loadout, half when locked.
  if (_lock) _lock->SetActive(!IsUnlocked());
  if (!_sprite) return;
  const UI_LevelSelectManager* screens = Find<UI_LevelSelectManager>();
  _targetColor = _orgColor;
  if (screens && screens->currentScreen == ScreenType::LoadoutInfo) _targetColor.a = 0;
  else if (!IsUnlocked()) _targetColor.a = LOCKED_NODE_ALPHA;
  _sprite->color = Color::Lerp(_sprite->color, _targetColor, Time::deltaTime() * COLOR_RATE);
  // What the node carries (its number, checkmark, padlock) fades with it.
  const float share = _orgColor.a > 0 ? _sprite->color.a / _orgColor.a : 1.0f;
  for (const Ref<Renderer>& r : _decorations)
    if (r) r->opacity = share;
}

// ---- The cursor ---------------------------------------------------------------------------

void LevelNode::OnContactStart(Collider2D& other) {
  if (other.gameObject().CompareTag("Player")) CursorArrived();
}

void LevelNode::OnContactStay(Collider2D& other) {
  if (other.gameObject().CompareTag("Player") && _shouldReloadScores) ReloadScores();
}

void LevelNode::CursorArrived() {
  ReloadScores();
  if (applyPalette)
    if (auto* palettes = Find<PaletteManager>()) palettes->TransitionPaletteCheap(*applyPalette, false, false);
  UI_LevelSelectManager* screens = Find<UI_LevelSelectManager>();
  if (screens) {
    screens->SetActiveNode(this, _levelCluster.get());
    if (forceLoadout) {
      screens->SetAttackPreview(playerAttack);
      screens->SetAbilityPreview(playerMovement);
    }
  }
  if (auto* camera = Find<CameraController>()) {
    if (overrideCameraOffset) camera->ApplyOffset(cameraOffset);
    else camera->ReturnOffset();
  }
}

void LevelNode::ReloadScores() {
  if (!_shouldReloadScores) return;
  LeaderboardManager* boards = Find<LeaderboardManager>();
  if (!boards) return;
  StartRoutine(ThrottleScores());
  boards->LoadLeaderboard(levelId, this);
  if (!_waitingForScores) StartRoutine(PassScoresOn());
}

Routine LevelNode::ThrottleScores() {
  _shouldReloadScores = false;
  co_await WaitSeconds(_timeToReload);
  _shouldReloadScores = true;
}

Routine LevelNode::PassScoresOn() {
  _waitingForScores = true;
  co_await WaitUntil([this] { return _cachedTimes.has_value(); });
  _waitingForScores = false;
  if (auto* screens = Find<UI_LevelSelectManager>()) screens->SetLeaderboards(*_cachedTimes);
}

}  // namespace rr
