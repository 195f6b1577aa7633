#include "player/PlayerMovement.h"

#include <cmath>
#include <stdexcept>

#include "fight/BossPathGenerator.h"
#include "fight/EnemyBase.h"
#include "fight/GameState.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHooks.h"
#include "ui/UIController.h"

namespace rr {

bool PlayerMovement::AttachBoss() {
  // A boss already attached is kept. A tagged object without an EnemyBase counts as no boss.
  if (attachedEnemy) return true;
  if (GameObject* boss = world().FindWithTag("Boss")) attachedEnemy = boss->GetComponent<EnemyBase>();
  if (!attachedEnemy) Log::Warning("PlayerMovement on '" + gameObject().name() + "': no boss (tagged \"Boss\") to run on");
  return static_cast<bool>(attachedEnemy);
}

void PlayerMovement::OnStart() {
  AttachBoss();
  for (TurnFeedback* juice : gameObject().GetComponentsInChildren<TurnFeedback>(true))
    if (auto* c = dynamic_cast<Component*>(juice); c && &c->gameObject() != &gameObject()) {
      playerJuice = c;
      break;
    }
  // The marker is not a Component itself, so the cast crosses over to the component that
  // implements it.
  if (auto* hp = gameObject().GetComponent<PlayerHealthMarker>()) playerHP = dynamic_cast<Component*>(hp);
}

void PlayerMovement::OnUpdate() {
  if (!canMove) return;
  Movement();
  SpeedUp();
}

void PlayerMovement::Movement() {
  if (CurrentGameState(world()) == GameState::Paused) return;

  ButtonSample b = SampleButton();
  // Set before Ability, so an ability can replace it for this frame's move.
  currentSpeed = baseMovementData.baseSpeed + speedUpValue;
  Ability(b.click, b.hold, b.release);
  MoveAlongPerimeter();
}

PlayerMovement::ButtonSample PlayerMovement::SampleButton() {
  // The one button: pointer (a tap), Space or the gamepad button.
  bool down = Input::GetButtonDown();
  bool held = Input::GetButton();
  bool up = Input::GetButtonUp();
  // Without a press, a hold or a release the interface changes nothing here: it is not asked.
  bool overUI = (down || held || up) && Input::IsPointerOverInterface();
  // A hold that slides onto the interface is released there.
  ButtonSample b{down && !overUI, held && !overUI, overUI ? _previouslyPressed : up};
  _previouslyPressed = (down || held) && !overUI;
  return b;
}

void PlayerMovement::MoveAlongPerimeter() {
  EnemyBase* enemy = attachedEnemy.get();
  if (!enemy) return;
  float perimeter = enemy->GetPerimeter();
  // Written as a negation so that NaN is refused too; a perimeter of 0 would make fmod return NaN.
  if (!(perimeter > 0)) return;  // no outline to run on (yet)
  // The numeric value of `direction` scales the step, so renumbering PlayerDirection would change
  // the movement.
  float step = currentSpeed * Time::deltaTime() * static_cast<float>(static_cast<int>(direction));
  // With a perimeter of 20, 19.5 plus a step of 1 wraps to 0.5, and -19.5 minus 1 to -0.5.
  positionInUnits = std::fmod(positionInUnits + step, perimeter);
  angle = enemy->GetAngleFromPositionInUnits(positionInUnits);
  transform().SetPosition(enemy->GetPositionUnits(positionInUnits));
}

void PlayerMovement::SpeedUp() {
  const MovementDataBase& d = baseMovementData;
  // The curve sees the parameter before the clamp (below 0 right after a reduction).
  speedUpValue = d.Curve(speedUpNormalized) * d.bonusSpeed;
  // After a full reduction from 0.3 the curve has just seen -0.7, and the clamp then restarts the
  // climb from 0.
  speedUpNormalized = Mathf::Clamp(speedUpNormalized + Time::deltaTime() / d.speedUpTime, 0.0f, 1.0f);
  // Taken from the speed this frame moved at: base 10, bonus 5 and current 12.5 give 0.5. Without
  // a bonus the division is skipped.
  normalizedSpeed = d.bonusSpeed != 0 ? (currentSpeed - d.baseSpeed) / d.bonusSpeed : 0.0f;
}

void PlayerMovement::SpeedReduce(SpeedReductionType type) {
  float loss = 0;
  // An unknown type throws before the event is raised or the parameter changed.
  switch (type) {
    case SpeedReductionType::AbilityStart: loss = abilityStartSpeedLoss; break;
    case SpeedReductionType::AbilityEnd: loss = abilityEndSpeedLoss; break;
    case SpeedReductionType::Hit: loss = hitSpeedLoss; break;
    case SpeedReductionType::FullReduction: loss = 1; break;
    default: throw std::out_of_range("type");
  }
  if (UIController* ui = Find<UIController>()) ui->TriggerUIEvent("bossHpBurst");
  speedUpNormalized -= loss;
}

void PlayerMovement::PauseMovement() {
  canMove = false;
  SpeedReduce(SpeedReductionType::FullReduction);
}

void PlayerMovement::ResumeMovement() { canMove = true; }

void PlayerMovement::SwitchDirection() {
  direction = direction == PlayerDirection::Left ? PlayerDirection::Right : PlayerDirection::Left;
}

// Needs an attached boss, which DefaultStart makes sure of first. Without a BossPathGenerator the
// rotation counts as 0.
float PlayerMovement::StartPosition() const {
  GameObject& boss = attachedEnemy->gameObject();
  const auto* generator = boss.GetComponent<BossPathGenerator>();
  float rotation = generator ? generator->rotation : 0.0f;
  return attachedEnemy->GetPositionUnitsFromAngle(-rotation);
}

void PlayerMovement::DefaultStart() {
  if (!AttachBoss()) return;
  positionInUnits = StartPosition();
  transform().SetPosition(attachedEnemy->GetPositionUnits(positionInUnits));
  canMove = true;
}

Routine PlayerMovement::AnimationStart() {
  if (!AttachBoss()) co_return;
  const auto* generator = attachedEnemy->gameObject().GetComponent<BossPathGenerator>();
  float rotation = generator ? generator->rotation : 0.0f;
  positionInUnits = attachedEnemy->GetPositionUnitsFromAngle(-rotation);
  // A copy, so that putting the landing point in place of the last waypoint leaves the authored
  // introPath as it was.
  std::vector<Vector3> path = introPath;
  Vector3 landing = attachedEnemy->GetPositionAngle(-rotation, 1.0f);
  if (path.empty()) path.push_back(landing);
  else path.back() = landing;
  co_await Tweens::MovePath(&gameObject(), path, INTRO_TIME, {PathType::CatmullRom, INTRO_RESOLUTION, false});
}

}  // namespace rr
