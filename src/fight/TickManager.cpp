#include "fight/TickManager.h"

#include <charconv>

#include "fight/FightInterfaces.h"
#include "fight/MoveRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/base/Format.h"
#include "platform/core/GameObject.h"
#include "platform/text/Text.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace rr {

void TickManager::OnStart() {
  attachedEnemy = world().FindWithTag("Boss");
  if (!loader) loader = world().FindObjectOfType<LevelLoader>(true);
  _shouldTick = true;
  const FirstTimeSource* data = Find<FirstTimeSource>();
  _firstTime = data && data->GetFirstTime();
  if (LoaderIsReady()) {
    TakeFirstPhase();
    _ready = !_firstTime;
    if (lateStart) LateStart();
  }
}

void TickManager::OnUpdate() {
  if (_ready) {
    HandleTick();
  } else if (LoaderIsReady() && !_firstTime) {
    // The loader finished after our first frame: this path always starts late (from startTime,
    // 0 by default, so moves at tick 0 and below are skipped).
    TakeFirstPhase();
    _ready = true;
    LateStart();
  }
}

void TickManager::TakeFirstPhase() {
  _actions = loader->GetActions();
  _tookFirstPhase = true;
}

void TickManager::StartTickManager() { _ready = true; }

void TickManager::GotoNextPhase() {
  _actions = loader ? loader->GetActions() : PhaseQueue{};
  _tookFirstPhase = true;
  tick = 0;
}

void TickManager::LateStart() {
  tick = startTime;
  while (!_actions.empty() && _actions.front().tick <= tick) _actions.pop_front();
  _totalTime = startTime;
}

void TickManager::HandleTick() {
  // A first-time run whose loader finished only after our first frame: the clock was started by
  // the fight flow, so the first phase is taken as soon as it exists.
  if (!_tookFirstPhase && LoaderIsReady()) TakeFirstPhase();

  const FightStateSource* state = Find<FightStateSource>();
  if ((state && state->IsFightInactive()) || !_shouldTick) return;
  float dt = Time::deltaTime();
  tick += dt;
  _totalTime += dt;
  if (_actions.empty()) return;
  if (_actions.front().tick > tick) return;

  TickedMove move = std::move(_actions.front());
  _actions.pop_front();
  GameObject* instance = move.instance.get();
  if (!instance) return;  // destroyed while dormant (never woken)
  // Only the class the move was built for is handed the boss, and only if its row says so.
  if (move.binding && move.binding->attachBoss) move.binding->attachBoss(*instance, attachedEnemy.get());
  instance->SetActive(true);
}

std::string TickManager::OverlayText() const {
  // Plain decimals ("0.0005", never "5e-04"): the shortest fixed form that reads back the same.
  char digits[64];
  char* end = std::to_chars(digits, digits + sizeof digits, tick, std::chars_format::fixed).ptr;
  return "Tick: " + std::string(digits, end);
}

void TickManager::OnGui() {
  _overlay = displayTicks ? OverlayText() : std::string();
  ShowOverlay();
}

void TickManager::ShowOverlay() {
  if (!displayTicks) {
    if (_overlayText) _overlayText->gameObject().parent()->SetActive(false);
    return;
  }
  if (!_overlayText) {
    // A debug line drawn above every other canvas, in canvas units of the reference screen.
    GameObject* root = world().CreateObject("Tick Overlay", &gameObject());
    root->AddComponent<Canvas>()->sortingOrder = 1000;
    GameObject* line = world().CreateObject("Tick Text", root);
    auto* rt = line->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    rt->anchoredPosition = {8, -8};
    rt->sizeDelta = {400, 32};
    Text* text = line->AddComponent<Text>();
    text->fontSize = 24;
    text->wordWrap = false;
    text->richText = false;
    text->raycastTarget = false;
    _overlayText = text;
  }
  _overlayText->gameObject().parent()->SetActive(true);
  _overlayText->SetText(_overlay);
}

}  // namespace rr
