#include "player/PlayerJuice.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/base/Paths.h"
#include "player/PlayerAttack.h"
#include "player/PlayerJuice_GasCloud.h"
#include "presentation/DropShadow.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovementReverse.h"
#include "presentation/Remap.h"

namespace rr {

namespace {
constexpr float kMostAuthored = 1e4f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kNozzleFlashSize = 0.5f;  // of the hull's radius
constexpr float kTail = -0.7f;            // of the hull's radius: where the exhaust leaves
constexpr float kNose = 1.2f;             // of the hull's radius: the arrowhead's tip
constexpr float kWing = 0.75f;            // of the hull's radius: its wing tips, out and back

void ReadVector(const TuningFile& f, const char* key, Vector3& out) {
  Vector2 xy{out.x, out.y};
  f.Pair("playerJuice", key, -kMostAuthored, kMostAuthored, xy);
  out = {xy.x, xy.y, out.z};
}
}  // namespace

void PlayerJuice::ApplyAuthored(const TuningFile& f) {
  auto number = [&](const char* key, float& out) { f.Number("playerJuice", key, 0, kMostAuthored, out); };
  number("turnInputTime", turnInputTime);
  ReadVector(f, "turnInputScale", turnInputScale);
  number("attackSquishTime", attackSquishTime);
  ReadVector(f, "attackSquishScale", attackSquishScale);
  number("attackSquishBackTime", attackSquishBackTime);
  number("reverseRotationSpeedMin", reverseRotationSpeedMin);
  number("reverseRotationSpeedMax", reverseRotationSpeedMax);
  number("reversingIndent", reversingIndent);
}

void PlayerJuice::OnStart() {
  if (GameObject* boss = world().FindWithTag("Boss")) _enemy = boss;
  if (nozzleFlash) nozzleFlash->SetActive(false);
  StartRoutine(FindParts());
}

// The movement and the attack arrive at their own first frames (the attack only when shooting
// may begin): until the attack is there the ship faces the boss.
Routine PlayerJuice::FindParts() {
  for (;;) {
    if (!_playerMovement) _playerMovement = gameObject().GetComponentInParent<PlayerMovement>();
    _playerAttack = gameObject().GetComponentInParent<PlayerAttack>();
    if (_playerAttack) break;
    LookAt(_enemy.get());
    co_await NextFrame{};
  }
  for (GameObject* child : gameObject().children())
    if (auto* sprite = child->GetComponentInChildren<SpriteRenderer>(true)) {
      playerSprite = sprite;
      _originalColor = sprite->color;
      break;
    }
  _ready = true;
}

void PlayerJuice::OnUpdate() {
  if (!_ready) return;
  DashTint();
  ReverseSpin();
  auto* reverse = dynamic_cast<PlayerMovementReverse*>(_playerMovement.get());
  if (reverse && reverse->Charging()) return;
  _lookTarget = _enemy;
  if (_playerAttack)
    for (const Ref<GameObject>& orbiter : _playerAttack->_orbiters)
      if (orbiter) {
        _lookTarget = orbiter;
        break;
      }
  LookAt(_lookTarget.get());
}

void PlayerJuice::LookAt(const GameObject* target) {
  if (!target) return;
  const Vector3 d = target->transform().position() - transform().position();
  if (d.x == 0 && d.y == 0) return;
  transform().SetEulerAngles({0, 0, std::atan2(d.y, d.x) * kRadToDeg - 90.0f});
}

void PlayerJuice::DashTint() {
  auto* dash = dynamic_cast<const DashState*>(_playerMovement.get());
  SpriteRenderer* sprite = playerSprite.get();
  if (!dash || !sprite) return;
  const SpriteMode wanted = dash->IsDashing() ? SpriteMode::Dashing : SpriteMode::Normal;
  if (wanted == spriteMode) return;
  spriteMode = wanted;
  Tweens::KillTarget(sprite);
  // The colour only: the health's immunity blink keeps the opacity.
  Ref<SpriteRenderer> keep = sprite;
  const Color to = wanted == SpriteMode::Dashing ? dashColor : _originalColor;
  Own(Tweens::ColorTo(
      sprite, [keep] { return keep ? keep->color : Color{}; },
      [keep](Color c) {
        if (SpriteRenderer* s = keep.get()) s->color = {c.r, c.g, c.b, s->color.a};
      },
      to, TINT_TIME));
}

void PlayerJuice::ReverseSpin() {
  SpriteRenderer* sprite = playerSprite.get();
  if (!sprite) return;
  Transform& t = sprite->transform();
  const float dt = Time::deltaTime();
  auto* reverse = dynamic_cast<PlayerMovementReverse*>(_playerMovement.get());
  if (reverse && reverse->Charging()) {
    _reverseHeldTime += dt;
    const float speed = Utilities::Remap(_reverseHeldTime, 0, REVERSE_FULL_SPIN, reverseRotationSpeedMin,
                                         reverseRotationSpeedMax);
    const float sign = -static_cast<float>(static_cast<int>(reverse->direction));
    t.Rotate({0, 0, speed * sign * dt});
    t.SetLocalPosition(Vector3::Lerp(t.localPosition(), {0, reversingIndent, 0}, std::min(1.0f, INDENT_RATE * dt)));
    return;
  }
  _reverseHeldTime = 0;
  const float f = std::min(1.0f, REST_RATE * dt);
  t.SetLocalPosition(Vector3::Lerp(t.localPosition(), {}, f));
  // The spin unwinds the same way, by the shorter way round.
  const float z = std::remainder(t.localEulerAngles().z, 360.0f);
  t.SetLocalEulerAngles({0, 0, Mathf::Lerp(z, 0.0f, f)});
}

void PlayerJuice::TurnInput() {
  _squash.Kill();
  transform().SetLocalScale({1, 1, 1});
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::ScaleTo(&gameObject(), turnInputScale, turnInputTime).SetEase(turnInputEase));
  s.Append(Tweens::ScaleTo(&gameObject(), 1.0f, turnInputTime / 2));
  _squash = Own(s);
}

void PlayerJuice::Attack() {
  if (_squash.active()) return;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::ScaleTo(&gameObject(), attackSquishScale, attackSquishTime));
  s.Append(Tweens::ScaleTo(&gameObject(), 1.0f, attackSquishBackTime));
  _squash = Own(s);
}

void PlayerJuice::AnimNozzleFlash() {
  GameObject* flash = nozzleFlash.get();
  if (!flash || flash->activeSelf()) return;
  if (nozzleFlashPosition) flash->transform().SetPosition(nozzleFlashPosition->transform().position());
  flash->transform().SetLocalScale({1, 1, 1});
  flash->SetActive(true);
  Ref<GameObject> keep = flash;
  Own(Tweens::ScaleTo(flash, Vector3{0, 0, 1}, FLASH_TIME)).OnComplete([keep] {
    if (GameObject* f = keep.get()) f->SetActive(false);
  });
}

void PlayerJuice::ReloadJuggler() {
  const Template* t = Templates::Find(jugglerReload);
  if (!t) {
    Log::Warning("PlayerJuice on '" + gameObject().name() + "': no reload sparkle template \"" + jugglerReload + "\"");
    return;
  }
  Instantiate(*t, jugglerHolder ? jugglerHolder.get() : &gameObject());
}

PlayerJuice* PlayerJuice::AttachTo(GameObject& ship, float size, int order) {
  World& w = ship.world();
  GasStream::RegisterTemplate();
  const TuningFile authored = TuningFile::Load(Paths::Asset(AUTHORED_FILE));
  GameObject* look = w.CreateObject("Sprite", &ship);
  GameObject* hullObj = w.CreateObject("Hull", look);
  auto* hull = hullObj->AddComponent<SpriteRenderer>();
  // An arrowhead, nose up: its facing reads at a glance.
  hull->shape = Shape::Polygon({{0, kNose * size}, {-kWing * size, -kWing * size}, {0, kTail * size * 0.5f},
                                {kWing * size, -kWing * size}});
  hull->color = KeyColor(GameGreys::Player);
  hull->sortingOrder = order;
  DropShadow::AddTo(*hull, DropShadow::ShadowType::normal);
  GameObject* exhaust = w.CreateObject("Exhaust", hullObj);
  exhaust->transform().SetLocalPosition({0, kTail * size, 0});
  exhaust->AddComponent<PlayerJuice_GasCloud>()->ApplyAuthored(authored);
  GameObject* nozzle = w.CreateObject("NozzlePosition", hullObj);
  nozzle->transform().SetLocalPosition({0, size, 0});
  GameObject* flash = w.CreateObject("NozzleFlash", look);
  flash->SetActive(false);
  auto* flashSprite = flash->AddComponent<SpriteRenderer>();
  flashSprite->shape = Shape::Circle(size * kNozzleFlashSize);
  flashSprite->color = KeyColor(GameGreys::Extra);
  flashSprite->sortingOrder = order + 1;
  auto* juice = look->AddComponent<PlayerJuice>();
  juice->ApplyAuthored(authored);
  juice->nozzleFlash = flash;
  juice->nozzleFlashPosition = nozzle;
  juice->jugglerHolder = look;
  return juice;
}

}  // namespace rr
