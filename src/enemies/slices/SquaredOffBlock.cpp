/*
 * Times when a block shows and when its collider is on. OnStart runs the first showing and Blink
 * the later ones, and both finish in PhaseOut, which fades the sprite and then switches the
 * collider off.
 */
#include "enemies/slices/SquaredOffBlock.h"

#include "platform/core/GameObject.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/Tweens.h"

namespace rr {

void SquaredOffBlock::OnCreate() {
  sr = gameObject().GetComponent<SpriteRenderer>();
  if (!gameObject().children().empty()) outlineSr = gameObject().children()[0]->GetComponent<SpriteRenderer>();
  boxCollider = gameObject().GetComponent<BoxCollider2D>();
}

void SquaredOffBlock::OnStart() {
  EnemyAttack::OnStart();
  SetCollider(false);
  // The collider waits for the fade-in. PhaseOut counts its second from the start too, so the
  // block is fully lit for only 0.5 s before it fades.
  if (sr) Own(Tweens::FadeTo(sr, 1.0f, FADE_IN_TIME)).OnComplete([this] { SetCollider(true); });
  else SetCollider(true);
  if (outlineSr) Own(Tweens::FadeTo(outlineSr, 1.0f, FADE_IN_TIME));
  StartRoutine(PhaseOut());
}

Routine SquaredOffBlock::PhaseOut() {
  co_await WaitSeconds(HOLD_TIME);
  if (sr) {
    Tween fade = Own(Tweens::FadeTo(sr, 0.0f, FADE_OUT_TIME));
    co_await fade;
  } else {
    co_await WaitSeconds(FADE_OUT_TIME);
  }
  SetCollider(false);
}

void SquaredOffBlock::Blink(float delay) {
  if (!isActiveAndEnabled()) return;
  StopRoutine(_blink);
  // An older fade left running would fight the new one over the sprite's alpha.
  if (sr) Tweens::KillTarget(sr);
  _blink = StartRoutine(BlinkBody(delay));
}

Routine SquaredOffBlock::BlinkBody(float delay) {
  co_await WaitSeconds(delay);
  if (sr) Own(Tweens::FadeTo(sr, 1.0f, FLASH_TIME).SetEase(Ease::Flash));
  SetCollider(true);
  Routine out = PhaseOut();
  co_await out;
}

bool SquaredOffBlock::dangerous() const { return boxCollider && boxCollider->enabled(); }

void SquaredOffBlock::SetCollider(bool on) {
  if (boxCollider) boxCollider->SetEnabled(on);
}

}  // namespace rr
