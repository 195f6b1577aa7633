#include "player/PlayerMovementGhost.h"

#include <cmath>
#include <stdexcept>

#include "fight/EnemyBase.h"
#include "fight/GameState.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/GhostCloneJuice.h"
#include "player/PlayerAttacks.h"
#include "player/PlayerHP.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kGhostRadius = 0.35f;   // world units: the ghost's trigger
constexpr float kGhostSize = 0.45f;     // world units: its triangle
constexpr float kGhostAlpha = 0.55f;    // opacity of its sprite
constexpr int kGhostOrder = 9;          // under the ship
constexpr float kTetherWidth = 0.08f;   // world units
constexpr float kTetherStartLerp = -6;  // the tether holds a few frames, then catches the ship

void BuildGhost(GameObject& root) {
  root.SetTag("Ghost");
  auto* trigger = root.AddComponent<CircleCollider2D>();
  trigger->SetRadius(kGhostRadius);
  trigger->SetTrigger(true);
  GameObject* sprite = root.world().CreateObject("Sprite", &root);
  auto* r = sprite->AddComponent<SpriteRenderer>();
  r->shape = Shape::RegularPolygon(3, kGhostSize);
  r->color = KeyColor(GameGreys::Player, kGhostAlpha);
  r->sortingOrder = kGhostOrder;
  // The ghost's own shots leave from its nose, not the ship's.
  GameObject* origin = root.world().CreateObject("AttackOrigin", sprite);
  origin->SetTag("AttackOrigin");
  origin->transform().SetLocalPosition({0, kGhostSize * 0.5f, 0});
  // The tether back to the ship (its far end is set when the ghost is made).
  auto* tether = root.AddComponent<LineRenderer>();
  tether->SetWidth(kTetherWidth);
  tether->startColor = KeyColor(GameGreys::Player, kGhostAlpha);
  tether->endColor = KeyColor(GameGreys::Player, 0);
  tether->sortingOrder = kGhostOrder;
  root.AddComponent<GhostCloneJuice>()->lerpSpeed = kTetherStartLerp;
}
}  // namespace

void PlayerMovementGhost::RegisterTemplate() { Templates::Register({TEMPLATE, BuildGhost}); }

void PlayerMovementGhost::OnStart() {
  PlayerMovement::OnStart();
  abilityStartSpeedLoss = abilityMovementData.abilityStartSpeedLoss;
  abilityEndSpeedLoss = abilityMovementData.abilityEndSpeedLoss;
  hitSpeedLoss = abilityMovementData.hitSpeedLoss;
  if (!gameObject().children().empty()) playerSprite = gameObject().children().front();
}

void PlayerMovementGhost::OnDestroy() {
  // The ghost is instantiated without a parent, so it has to be destroyed by hand along with the
  // ship.
  if (GameObject* g = _ghost.get()) world().Destroy(g);
  world().Service<AudioManager>().Stop(_ghostSound);
}

void PlayerMovementGhost::Ability(bool click, bool hold, bool release) {
  if (CurrentGameState(world()) != GameState::Active) return;
  if (click) {
    onButtonPressed.Invoke();
    if (_ghost) return;  // its release was missed: only the press is heard
    CreateGhost();
    GhostMove();
    SpeedReduce(SpeedReductionType::AbilityStart);
    if (auto* hp = dynamic_cast<PlayerHP*>(playerHP.get())) hp->TimedImmune(abilityMovementData.immunityTime);
  } else if (hold) {
    currentSpeed = _fixedSpeed;
    GhostMove();
    GhostSpeedUp();
  } else if (release && _ghost) {
    // Reached with a live ghost only: a release after a pause has already teleported the ship
    // costs no speed and plays no cue.
    AudioManager& audio = world().Service<AudioManager>();
    audio.Stop(_ghostSound);
    audio.Play(RELEASE_CUE, 1.0f, 1.0f);
    SpeedReduce(SpeedReductionType::AbilityEnd);
    TeleportToGhost();
  }
}

void PlayerMovementGhost::CreateGhost() {
  _fixedSpeed = currentSpeed;
  _fixedSpeedUp = speedUpValue;
  const Template* t = Templates::Find(abilityMovementData.ghost);
  if (!t) {
    Log::Warning("PlayerMovementGhost on '" + gameObject().name() + "': no ghost template \"" +
                 abilityMovementData.ghost + "\"; " + TEMPLATE + " is used");
    RegisterTemplate();
    t = Templates::Find(TEMPLATE);
  }
  GameObject* g = Instantiate(*t, nullptr, transform().position(), transform().rotation());
  _ghost = g;
  if (auto* tether = g->GetComponent<GhostCloneJuice>()) tether->player = &gameObject();
  if (auto* attacks = gameObject().GetComponent<PlayerAttacks>()) {
    try {
      attacks->InitializeAttack(g);
    } catch (const std::logic_error& e) {
      Log::Warning("PlayerMovementGhost on '" + gameObject().name() + "': the ghost fires nothing: " + e.what());
    }
    // A laser ghost's beam links it to the ship already: no tether beside it.
    if (attacks->attackType == PlayerAttackType::EnergyLaser) {
      if (auto* tether = g->GetComponent<GhostCloneJuice>()) tether->SetEnabled(false);
      if (auto* line = g->GetComponent<LineRenderer>()) line->SetEnabled(false);
    }
  }
  _ghostSound = world().Service<AudioManager>().Play(HOLD_CUE, true, true);

  _currentGhostSpeed = currentSpeed;
  _currentGhostSpeedUpValue = speedUpValue;
  _currentGhostSpeedUpNormalized = speedUpNormalized;
  _currentGhostDirection = direction;
  _currentGhostPositionInUnits =
      positionInUnits + abilityMovementData.ghostOffset * static_cast<float>(static_cast<int>(direction));

  if (!g->children().empty()) {
    GameObject* sprite = g->children().front();
    sprite->transform().SetLocalScale(Vector3::one() * GHOST_START_SCALE);
    Own(Tweens::ScaleTo(sprite, GHOST_SCALE, GHOST_GROW_TIME).SetEase(Ease::OutBack));
  }
}

void PlayerMovementGhost::GhostMove() {
  GameObject* g = _ghost.get();
  EnemyBase* enemy = attachedEnemy.get();
  if (!g || !enemy) return;
  float perimeter = enemy->GetPerimeter();
  // Turns away zero, negative and NaN, since fmod by zero would make the position NaN.
  if (!(perimeter > 0)) return;
  float step = _currentGhostSpeed * Time::deltaTime() * static_cast<float>(static_cast<int>(_currentGhostDirection));
  // fmod wraps after a full lap and keeps the sign: with a perimeter of 10, 9.8 + 0.5 becomes 0.3,
  // and -9.8 - 0.5 becomes -0.3.
  _currentGhostPositionInUnits = std::fmod(_currentGhostPositionInUnits + step, perimeter);
  g->transform().SetPosition(enemy->GetPositionUnits(_currentGhostPositionInUnits));
  GhostLookAtBoss();
}

void PlayerMovementGhost::GhostLookAtBoss() {
  GameObject* g = _ghost.get();
  EnemyBase* enemy = attachedEnemy.get();
  if (!g || !enemy) return;
  Vector3 d = enemy->transform().position() - g->transform().position();
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length <= 0) return;
  // At zero degrees the nose, on local +y, points up, hence the 90 taken off: a boss straight
  // above gives 90 - 90 = 0, one to the right gives -90.
  float degrees = std::atan2(d.y / length, d.x / length) * Mathf::kRad2Deg - 90.0f;
  g->transform().SetEulerAngles({0, 0, degrees});
}

void PlayerMovementGhost::GhostSpeedUp() {
  if (!_ghost) return;
  const MovementDataGhost& d = abilityMovementData;
  // The curve is read before its time advances. With base 3, bonus 4 and a curve value of 0.5 the
  // speed is 5 and ghostNormalizedSpeed 0.5, so that last figure is the curve value again.
  _currentGhostSpeedUpValue = d.GhostCurve(_currentGhostSpeedUpNormalized) * d.ghostBonusSpeed;
  _currentGhostSpeedUpNormalized =
      Mathf::Clamp(_currentGhostSpeedUpNormalized + Time::deltaTime() / d.ghostSpeedUpTime, 0.0f, 1.0f);
  _currentGhostSpeed = d.ghostBaseSpeed + _currentGhostSpeedUpValue;
  ghostNormalizedSpeed = (_currentGhostSpeed - d.ghostBaseSpeed) / d.ghostBonusSpeed;
}

void PlayerMovementGhost::TeleportToGhost() {
  GameObject* g = _ghost.get();
  if (!g) return;
  // Where the ship was, an outline of it shrinks away.
  if (GameObject* sprite = playerSprite.get()) {
    GameObject* outline = world().CreateObject("Teleport Outline");
    outline->transform().SetPosition(transform().position());
    outline->transform().SetRotation(transform().rotation());
    outline->transform().SetLocalScale(sprite->transform().lossyScale());
    if (const auto* look = sprite->GetComponentInChildren<SpriteRenderer>()) {
      auto* copy = outline->AddComponent<SpriteRenderer>();
      copy->shape = look->shape;
      copy->color = look->color;
      copy->image = look->image;
      copy->imageSize = look->imageSize;
      copy->sortingOrder = look->sortingOrder;
    }
    Tweens::ScaleTo(outline, 0.0f, OUTLINE_SHRINK_TIME).OnComplete([outline] { outline->world().Destroy(outline); });
    Vector3 full = sprite->transform().localScale();
    sprite->transform().SetLocalScale(Vector3::zero());
    Own(Tweens::ScaleTo(sprite, full, SHIP_GROW_TIME));
  }
  if (auto* hp = dynamic_cast<PlayerHP*>(playerHP.get())) hp->TimedImmune(abilityMovementData.immunityTime);
  transform().SetPosition(g->transform().position());
  positionInUnits = _currentGhostPositionInUnits;
  if (auto* trigger = g->GetComponent<CircleCollider2D>()) trigger->SetEnabled(false);
  world().Destroy(g);
  _ghost = nullptr;
}

void PlayerMovementGhost::PauseMovement() {
  PlayerMovement::PauseMovement();
  // TeleportToGhost leaves the sound alone, so it is stopped here, as Ability does on release.
  world().Service<AudioManager>().Stop(_ghostSound);
  TeleportToGhost();
}

}  // namespace rr
