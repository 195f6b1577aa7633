/*
 * Steps through three gears, one a press. Ability calls ChangeGear, which either resets the boost
 * and turns the ship or sets a new boost target; ModifyBoost then moves _boostCoefficient to that
 * target over several frames, and Movement adds it to the speed. The speed is worked out before
 * the press is handled, so a gear change is felt from the next frame. OnGui shows the current
 * values on screen.
 */
#include "player/PlayerMovementTriple.h"

#include <algorithm>
#include <cstdio>

#include "fight/GameState.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr int kReadoutOrder = 1000;             // above every other canvas
constexpr Vector2 kReadoutOffset{8, -48};       // canvas units from the top left corner
constexpr Vector2 kReadoutSize{220, 110};       // canvas units
constexpr int kReadoutFont = 20;

std::string TwoDigits(float v) {
  char buffer[32];
  // Pads to five characters, so 3.5 becomes 03.50. A result longer than the buffer is cut off by
  // snprintf.
  std::snprintf(buffer, sizeof buffer, "%05.2f", static_cast<double>(v));
  return buffer;
}
}  // namespace

void PlayerMovementTriple::OnStart() {
  PlayerMovement::OnStart();
  abilityStartSpeedLoss = 0;
  abilityEndSpeedLoss = 0;
  hitSpeedLoss = abilityMovementData.hitSpeedLoss;
}

void PlayerMovementTriple::Movement() {
  if (CurrentGameState(world()) == GameState::Paused) return;
  bool overUI = Input::IsPointerOverInterface();
  bool click = Input::GetButtonDown() && !overUI;
  bool hold = Input::GetButton() && !overUI;
  bool release = overUI || Input::GetButtonUp();
  currentSpeed = baseMovementData.baseSpeed + speedUpValue + _boostCoefficient;
  Ability(click, hold, release);
  ModifyBoost();
  MoveAlongPerimeter();
}

void PlayerMovementTriple::Ability(bool click, bool /*hold*/, bool /*release*/) {
  if (!click || CurrentGameState(world()) != GameState::Active) return;
  ChangeGear();
  onButtonPressed.Invoke();
}

void PlayerMovementTriple::ChangeGear() {
  // A gear of 3 or more goes back to 1, the gear in which the ship turns.
  gear = gear >= 3 ? 1 : gear + 1;
  switch (gear) {
    case 1:
      ResetBoost();
      SwitchDirection();
      break;
    case 2: AddBoost(abilityMovementData.firstGearBoost); break;
    default:
      Log::Info("TRIPLE: Changing direction");
      AddBoost(abilityMovementData.secondGearBoost);
      break;
  }
}

void PlayerMovementTriple::ResetBoost() {
  // Without this, an unfinished ramp would overwrite the reset value in ModifyBoost later in the
  // same frame.
  _boostApplying = false;
  _boostCoefficient = RESET_BOOST;
}

void PlayerMovementTriple::AddBoost(float strenght) {
  const float maxSpeed = abilityMovementData.maxSpeed;
  _oldBoost = _boostCoefficient;
  // The strength is a share of maxSpeed, and the target is capped there: with maxSpeed 10, a boost
  // of 1 and a strength of 0.3 the target is 4. The ramp starts from the current value, so a press
  // during an earlier ramp causes no jump.
  _newBoost = std::min(maxSpeed, _boostCoefficient + maxSpeed * strenght);
  _boostApplying = true;
  _boostApplyT = 0;
}

void PlayerMovementTriple::ModifyBoost() {
  if (!_boostApplying) return;
  _boostApplyT += Time::deltaTime();
  // A straight line from old to new: 1 to 4 over 0.5 s stands at 2.5 after 0.25 s.
  _boostCoefficient = _oldBoost + (_newBoost - _oldBoost) * std::min(1.0f, _boostApplyT / abilityMovementData.timeToApplyBoost);
  if (_boostCoefficient >= _newBoost) {
    _boostApplying = false;
    _boostApplyT = 0;
  }
}

void PlayerMovementTriple::SpeedUp() {
  const MovementDataBase& d = baseMovementData;
  speedUpValue = abilityMovementData.Curve(speedUpNormalized) * d.bonusSpeed;
  speedUpNormalized = Mathf::Clamp(speedUpNormalized + Time::deltaTime() / d.speedUpTime, 0.0f, 1.0f);
  // currentSpeed includes the boost, so this can go over 1: base 5, bonus 10 and a speed of 18
  // give 1.3.
  normalizedSpeed = d.bonusSpeed != 0 ? (currentSpeed - d.baseSpeed) / d.bonusSpeed : 0.0f;
}

std::string PlayerMovementTriple::ReadoutText() const {
  return "Speed: " + TwoDigits(currentSpeed) + "\nGear " + std::to_string(gear) + "\n-----\nBoost coef: " +
         TwoDigits(_boostCoefficient);
}

void PlayerMovementTriple::OnGui() {
  if (!_readout) {
    GameObject* root = world().CreateObject("Triple Readout", &gameObject());
    root->AddComponent<Canvas>()->sortingOrder = kReadoutOrder;
    GameObject* box = world().CreateObject("Triple Box", root);
    auto* rt = box->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    rt->anchoredPosition = kReadoutOffset;
    rt->sizeDelta = kReadoutSize;
    auto* back = box->AddComponent<Image>();
    back->color = KeyColor(GameGreys::Background, 0.8f);
    // Neither the box nor its text takes the pointer, or a press over the read-out could count as
    // one over the interface and be dropped by Movement.
    back->raycastTarget = false;
    GameObject* line = world().CreateObject("Triple Text", box);
    line->AddComponent<RectTransform>()->Stretch();
    Text* text = line->AddComponent<Text>();
    text->fontSize = kReadoutFont;
    text->color = KeyColor(GameGreys::UI);
    text->raycastTarget = false;
    _readout = text;
  }
  _readout->SetText(ReadoutText());
}

}  // namespace rr
