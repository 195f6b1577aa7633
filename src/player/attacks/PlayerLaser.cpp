#include "player/attacks/PlayerLaser.h"

#include <algorithm>
#include <cmath>

#include "enemies/BossHP.h"
#include "enemies/OrbiterTarget.h"
#include "fight/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"
#include "player/attacks/AttackModuleTuning.h"
#include "player/attacks/PlayerDashLaser.h"
#include "player/attacks/PlayerEnergyLaserAttack.h"
#include "player/attacks/PlayerShots.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kRetractRate = 20;        // share of the gap per second a retracting end closes
constexpr float kRetractDrop = 0.1f;      // world units: a point this close to the previous goes
constexpr float kVfxTurnRate = 10;        // per second, the hit particles' turn
constexpr float kMuzzleFadeRate = 6;      // per second, the muzzle's fade when the beam narrows
constexpr float kDashTintRate = 8;        // per second, the dash tint's fade
constexpr float kMuzzleInTime = 0.2f;     // seconds (divided by the level)
constexpr float kMuzzleOutTime = 0.4f;    // seconds (divided by the level)
constexpr float kGhostShare = 3;          // the ghost's speed counts a third on the ship's beam

bool ShipDashing(const PlayerMovement* m) {
  auto* dash = dynamic_cast<const DashState*>(m);
  return dash && dash->IsDashing();
}
}  // namespace

float PlayerLaser::GetValueToEvaluate() const {
  if (insideAttackSpeedZone) return 1;
  const PlayerMovement* m = playerMovement.get();
  if (isGhost) {
    auto* ghost = dynamic_cast<const GhostSpeedSource*>(m);
    return ghost ? ghost->GhostNormalizedSpeed() : 0;
  }
  return std::max(ghostSpeed, m ? m->normalizedSpeed : 0.0f);
}

int PlayerLaser::CalculateDamage() const {
  const float t = GetValueToEvaluate();
  return static_cast<int>(std::ceil(minDamage + damageCurve.Evaluate(t) * (maxDamage - minDamage))) * _laserCount;
}

void PlayerLaser::DealDamage() {
  BossHP* boss = attachedEnemy.get();
  if (!boss || !_isShooting) return;
  const int damage = CalculateDamage();
  for (const auto& o : orbiters) {
    if (!o) continue;
    if (OrbiterTarget* orbiter = PlayerShots::OrbiterOn(*o)) orbiter->TakeDamage(damage);
    return;  // the first orbiter shields the boss even without a health of its own
  }
  boss->TakeDamage(damage);
}

GameObject* PlayerLaser::Target() const {
  if (isGhost) return _playerMuzzle.get();
  for (const auto& o : orbiters)
    if (o) return o.get();
  return attachedEnemy ? &attachedEnemy->gameObject() : nullptr;
}

void PlayerLaser::OnStart() {
  if (isGhost) {
    if (ParticleBurst* p = vfx.get()) p->gameObject().SetActive(false);
    if (GameObject* ship = world().FindWithTag("Player"))
      if (auto* attack = ship->GetComponent<PlayerEnergyLaserAttack>())
        if (PlayerLaser* main = attack->_mainLaser.get()) {
          _mainLaser = main;
          _playerMuzzle = main->muzzle ? &main->muzzle->gameObject() : &main->gameObject();
          if (main->LaserCount() >= 1) main->AddLaser();
        }
    return;
  }
  _laserSound = world().Service<AudioManager>().Play(HUM_CUE, /*allowOverlap=*/false, /*loop=*/true);
}

void PlayerLaser::OnDestroy() {
  if (isGhost) {
    if (PlayerLaser* main = _mainLaser.get(); main && main->LaserCount() > 1) {
      main->SetLaserCount(main->LaserCount() - 1);
      main->ghostSpeed = 0;
    }
    return;
  }
  world().Service<AudioManager>().Stop(_laserSound);
}

void PlayerLaser::PauseHum(bool pause) {
  if (isGhost || pause == _humPaused) return;
  if (!pause && CurrentGameState(world()) == GameState::Paused) return;
  _humPaused = pause;
  auto& audio = world().Service<AudioManager>();
  if (pause) audio.Pause(_laserSound);
  else audio.Resume(_laserSound);
}

void PlayerLaser::SetShown(bool on) {
  for (LineRenderer* l : {line.get(), shadowLine.get()})
    if (l) l->SetEnabled(on);
  for (SpriteRenderer* s : {muzzle.get(), muzzleShadow.get(), muzzleDash.get(), muzzleDashShadow.get()})
    if (s) s->SetEnabled(on);
}

void PlayerLaser::OnLateUpdate() {
  UpdateBeam();
  if (PlayerDashLaser* d = dashLaser.get()) d->Follow();
}

void PlayerLaser::UpdateBeam() {
  if (!_isShooting) return;
  const float dt = Time::deltaTime();
  const int level = isGhost ? (_mainLaser ? _mainLaser->LaserCount() : 0) : _laserCount;
  if (level <= 0) {
    SetShown(false);
    if (ParticleBurst* p = vfx.get()) p->gameObject().SetActive(false);
    return;
  }
  SetShown(true);
  if (isGhost) _laserCount = 1;

  // Width by speed and level.
  const float t = GetValueToEvaluate();
  if (isGhost)
    if (PlayerLaser* main = _mainLaser.get()) main->ghostSpeed = t / kGhostShare;
  bonusMaxWidth = bonusWidthPerLaser * static_cast<float>(_laserCount);
  _widthNormalized = damageCurve.Evaluate(t);
  _currentWidth = minWidth + _widthNormalized * (maxWidth + bonusMaxWidth - minWidth);
  if (LineRenderer* l = line.get()) l->SetWidth(_currentWidth);
  if (LineRenderer* s = shadowLine.get()) s->SetWidth(_currentWidth * laserShadowWidthMultiplier);
  PauseHum(_currentWidth < 0.5f * minWidthToEmitVFX);

  // Shape: from the muzzle to the target, bowed by the wiggle.
  Vector3 p0{laserFrom.x, laserFrom.y, 0};
  Vector3 p3 = p0;
  if (GameObject* target = Target()) p3 = transform().InverseTransformPoint(target->transform().position());
  p3.z = 0;
  Vector3 p1 = (p0 + p3) / 3.0f + Vector3{positionTwoOffset.x, positionTwoOffset.y, 0};
  Vector3 p2 = p1 * 1.5f + Vector3{positionThreeOffset.x, positionThreeOffset.y, 0};
  for (LineRenderer* l : {line.get(), shadowLine.get()})
    if (l) l->SetPositions({p0, p1, p2, p3});

  // Hit particles where it meets the target (the ship's beam only).
  if (ParticleBurst* p = vfx.get(); p && !isGhost) {
    p->gameObject().SetActive(true);
    p->transform().SetLocalPosition(p3 + Vector3{laserOffset.x, laserOffset.y, 0});
    if (attachedEnemy && playerMovement) {
      Vector3 d = playerMovement->transform().position() - attachedEnemy->transform().position();
      const float want = std::atan2(d.y, d.x) * kRadToDeg;
      float gap = std::fmod(want - p->direction + 540.0f, 360.0f) - 180.0f;
      p->direction += gap * std::min(1.0f, kVfxTurnRate * dt);
    }
    const float rate = _currentWidth < minWidthToEmitVFX
                           ? 0.0f
                           : (_currentWidth / maxWidth + static_cast<float>(_laserCount)) * particlesPerLaser;
    p->startColor = ShipDashing(playerMovement.get()) ? vfxColorDash : vfxColor;
    _particleDebt += rate * dt;
    if (_particleDebt >= 1) {
      const int n = static_cast<int>(_particleDebt);
      p->Emit(n);
      _particleDebt -= static_cast<float>(n);
    }
  }
  UpdateMuzzle(level, _currentWidth);
}

void PlayerLaser::UpdateMuzzle(int level, float width) {
  const float dt = Time::deltaTime();
  SpriteRenderer* m = muzzle.get();
  const float perLevel = static_cast<float>(std::max(1, _laserCount));
  const bool open = width > muzzleGate || ghostSpeed > 0;
  if (open != _appearing) {
    _appearing = open;
    _appearTween.Kill();
    _appearTween = Own(Tweens::FloatTo(this, [this] { return _muzzleAppear; }, [this](float v) { _muzzleAppear = v; },
                                       open ? 1.0f : 0.0f, (open ? kMuzzleInTime : kMuzzleOutTime) / perLevel))
                       .SetEase(open ? Ease::OutBack : Ease::OutQuad);
  }
  _muzzleActive = open;
  if (open) {
    _muzzleTimer += dt;
    if (_muzzleTimer >= muzzleTimer && m) {
      _muzzleTimer = 0;
      m->transform().SetLocalPosition({laserFrom.x + Random::Range(-muzzlePositionRange, muzzlePositionRange),
                                       laserFrom.y + Random::Range(-muzzlePositionRange, muzzlePositionRange), 0});
      m->transform().SetLocalEulerAngles({0, 0, Random::Range(-muzzleRotationRange, muzzleRotationRange)});
      _muzzleSize = muzzleScale + muzzleSizePerLaser * static_cast<float>(level);
      _muzzleHeight = Random::Range(muzzleMinScale, muzzleMaxScale);
      const float wiggle = positionOffsetRange + extraWigglePerLaser * static_cast<float>(level);
      positionThreeOffset = {Random::Range(-wiggle, wiggle), Random::Range(-wiggle, wiggle)};
      positionTwoOffset = positionThreeOffset * 2.0f;
    }
  } else {
    _muzzleAppear -= _muzzleAppear * std::min(1.0f, kMuzzleFadeRate * dt);
    positionTwoOffset = positionThreeOffset = Vector2{0, 0};
  }
  _muzzleScaleExtra -= _muzzleScaleExtra * std::min(1.0f, muzzleScaleDamp * dt);
  const float s = (1 + _muzzleScaleExtra) * _muzzleAppear * _muzzleSize;
  if (m) m->transform().SetLocalScale({s, s * _muzzleHeight, 1});
  if (SpriteRenderer* sh = muzzleShadow.get()) {
    sh->transform().SetLocalPosition(m ? m->transform().localPosition() : Vector3{});
    sh->transform().SetLocalScale(m ? m->transform().localScale() * laserShadowWidthMultiplier : Vector3{});
  }
  // The dash tint: its copy fades in while dashing, the plain muzzle out by as much.
  const float want = ShipDashing(playerMovement.get()) ? _muzzleMaxAlpha : 0.0f;
  float dashAlpha = muzzleDash ? muzzleDash->color.a : 0.0f;
  dashAlpha += (want - dashAlpha) * std::min(1.0f, kDashTintRate * dt);
  if (SpriteRenderer* d = muzzleDash.get(); d && m) {
    d->transform().SetLocalPosition(m->transform().localPosition());
    d->transform().SetLocalScale(m->transform().localScale());
    d->transform().SetLocalEulerAngles(m->transform().localEulerAngles());
    d->color.a = dashAlpha;
  }
  if (m) m->color.a = _muzzleMaxAlpha - dashAlpha;
  if (SpriteRenderer* ds = muzzleDashShadow.get(); ds && muzzleShadow) {
    ds->transform().SetLocalPosition(muzzleShadow->transform().localPosition());
    ds->transform().SetLocalScale(muzzleShadow->transform().localScale());
    ds->color.a = dashAlpha * _muzzleShadowMaxAlpha;
    muzzleShadow->color.a = _muzzleShadowMaxAlpha * (1 - dashAlpha);
  }
}

Routine PlayerLaser::PauseShooting() {
  _isShooting = false;
  _particleDebt = 0;
  PauseHum(true);
  for (;;) {
    LineRenderer* l = line.get();
    if (_isShooting || !l || l->positionCount() <= 1) co_return;
    const float k = std::min(1.0f, kRetractRate * Time::deltaTime());
    const int last = l->positionCount() - 1;
    Vector3 end = l->GetPosition(last), before = l->GetPosition(last - 1);
    end = end + (before - end) * k;
    const float gap = std::hypot(end.x - before.x, end.y - before.y);
    for (LineRenderer* r : {line.get(), shadowLine.get()}) {
      if (!r || r->positionCount() <= last) continue;
      if (gap < kRetractDrop) r->SetPositionCount(last);
      else r->SetPosition(last, end);
    }
    if (SpriteRenderer* m = muzzle.get()) m->transform().SetLocalScale(m->transform().localScale() * (1 - k));
    co_await NextFrame();
  }
}

void PlayerLaser::ResumeShooting() {
  _isShooting = true;
  for (LineRenderer* l : {line.get(), shadowLine.get()})
    if (l) l->SetPositionCount(POINTS);
  PauseHum(false);
}

void PlayerLaser::RegisterTemplate() {
  const LaserTuning& t = AttackModuleTuning::Authored().laser;
  Templates::Register({TEMPLATE, [t](GameObject& root) {
    World& w = root.world();
    auto makeLine = [&](const char* name, Color c, int order) {
      GameObject* o = name ? w.CreateObject(name, &root) : &root;
      auto* l = o->AddComponent<LineRenderer>();
      l->useWorldSpace = false;
      l->SetColor(c);
      l->sortingOrder = order;
      l->SetPositionCount(POINTS);
      return l;
    };
    auto makeSprite = [&](const char* name, Color c, float size, int order) {
      auto* s = w.CreateObject(name, &root)->AddComponent<SpriteRenderer>();
      s->shape = Shape::RegularPolygon(4, size);
      s->color = c;
      s->sortingOrder = order;
      return s;
    };
    LineRenderer* shadow = makeLine("Shadow", KeyColor(GameGreys::Background, 0.7f), 1);
    LineRenderer* main = makeLine(nullptr, KeyColor(GameGreys::Player), 2);
    LineRenderer* dash = makeLine("DashLaser", KeyColor(GameGreys::Extra, 0.0f), 3);
    auto* overlay = dash->gameObject().AddComponent<PlayerDashLaser>();
    overlay->mainLaser = main;
    overlay->_dashLaser = dash;
    PlayerDashLaser* dashCopy = overlay;
    SpriteRenderer* muzzleShadow = makeSprite("MuzzleShadow", KeyColor(GameGreys::Background, 0.7f), 0.5f, 4);
    SpriteRenderer* muzzleDashShadow = makeSprite("MuzzleDashShadow", KeyColor(GameGreys::Background, 0.0f), 0.5f, 4);
    SpriteRenderer* muzzle = makeSprite("Muzzle", KeyColor(GameGreys::Player), 0.5f, 5);
    SpriteRenderer* muzzleDash = makeSprite("MuzzleDash", KeyColor(GameGreys::Extra, 0.0f), 0.5f, 5);
    GameObject* hit = w.CreateObject("HitVFX", &root);
    auto* burst = hit->AddComponent<ParticleBurst>();
    burst->playOnStart = false;
    burst->count = 0;
    burst->lifetime = 0.3f;
    burst->spread = 100;
    burst->startSize = 0.18f;
    burst->speedMin = 3;
    burst->speedMax = 7;

    auto* laser = root.AddComponent<PlayerLaser>();
    laser->line = main;
    laser->shadowLine = shadow;
    laser->dashLaser = dashCopy;
    laser->muzzle = muzzle;
    laser->muzzleShadow = muzzleShadow;
    laser->muzzleDash = muzzleDash;
    laser->muzzleDashShadow = muzzleDashShadow;
    laser->_muzzleShadowMaxAlpha = muzzleShadow->color.a;
    laser->vfx = burst;
    laser->vfxColor = KeyColor(GameGreys::Extra);
    laser->vfxColorDash = KeyColor(GameGreys::Player);
    laser->minDamage = t.minDamage;
    laser->maxDamage = t.maxDamage;
    laser->minWidth = t.minWidth;
    laser->maxWidth = t.maxWidth;
    laser->bonusWidthPerLaser = t.bonusWidthPerLaser;
    laser->damageCurve = t.damageCurve;
    laser->minWidthToEmitVFX = t.minWidth;
    laser->muzzleGate = t.maxWidth * 0.8f;
    laser->positionOffsetRange = 0.04f;
    laser->extraWigglePerLaser = 0.02f;
    laser->muzzleScale = 0.6f;
    laser->muzzleSizePerLaser = 0.15f;
  }});
}

}  // namespace rr
