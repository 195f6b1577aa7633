/*
 * Turns a press into an instant turn paid for in speed: OnStart copies the losses from the record
 * into the inherited fields, and Ability switches direction before it charges the start loss,
 * while the game is Active.
 */
#include "player/PlayerMovementClassic.h"

#include "fight/GameState.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/World.h"
#include "player/PlayerHooks.h"

namespace rr {

void PlayerMovementClassic::OnStart() {
  PlayerMovement::OnStart();
  abilityStartSpeedLoss = abilityMovementData.abilityStartSpeedLoss;
  // No end loss, since letting go of the button is ignored here.
  abilityEndSpeedLoss = 0;
  hitSpeedLoss = abilityMovementData.hitSpeedLoss;
}

void PlayerMovementClassic::Ability(bool click, bool /*hold*/, bool /*release*/) {
  if (!click || CurrentGameState(world()) != GameState::Active) return;
  onButtonPressed.Invoke();
  SwitchDirection();
  if (auto* juice = dynamic_cast<TurnFeedback*>(playerJuice.get())) juice->TurnInput();
  SpeedReduce(SpeedReductionType::AbilityStart);
  // normalizedSpeed is still last frame's: the speed the turn was made at.
  if (normalizedSpeed >= TURN_CUE_SPEED) world().Service<AudioManager>().Play(TURN_CUE, false, false);
}

}  // namespace rr
