#include "enemies/projectiles/BouncyBall.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "enemies/projectiles/BouncyBallExplosion.h"
#include "enemies/projectiles/ProjectileValues.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"
#include "presentation/RandomVector.h"
#include "presentation/Remap.h"

namespace rr {

namespace {
constexpr float kHidden = 0.001f;       // scale before growing
constexpr float kSpeedFactorMin = 0.5f; // of startSpeed
constexpr float kSpeedFactorMax = 1.5f;
constexpr float kSquashMin = 0.8f;      // stretch at rest
constexpr float kSquashMax = 1.3f;      // stretch at full speed
constexpr float kLineWidth = 0.06f;     // units
// In BallSize order. OnCreate and RegisterMove both index this array, so the enum, the radii and
// these names have to change together.
constexpr const char* kSizeNames[] = {"Big", "Medium", "Small"};

// Drops the depth, so distances and aiming are measured in the plane.
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
Vector3 At(Vector2 v) { return {v.x, v.y, 0}; }
}  // namespace

BouncyBall::BallSize BouncyBall::SizeFromText(const std::string& text) {
  if (text == "Medium" || text == "medium") return BallSize::Medium;
  if (text == "Small" || text == "small") return BallSize::Small;
  return BallSize::Big;
}

void BouncyBall::SetBallSize(const std::string& text) { ballSize = SizeFromText(text); }

void BouncyBall::OnCreate() {
  // A body that is already assigned is kept; only empty slots are looked up by name.
  for (size_t i = 0; i < sizes.size(); ++i)
    if (!sizes[i]) sizes[i] = gameObject().FindChild(kSizeNames[i]);
  assert(sizes[0] && sizes[1] && sizes[2] && "the bouncy ball template has a body per size");
}

void BouncyBall::OnStart() {
  EnemyAttack::OnStart();
  StartRoutine(Begin());
}

// Set-up in a fixed order: wait, show the body, aim, grow, draw the line, release. A baby's
// _timeToWait and ballSize are written by its parent after Instantiate and must be in place before
// this reads them.
Routine BouncyBall::Begin() {
  _line = gameObject().GetComponentInChildren<LineRenderer>(true);
  assert(_line && "the bouncy ball template has a line");
  Vector3 here = transform().position();
  _line->SetPositions({here, here});
  _state = BouncyBallState::Growing;
  co_await WaitSeconds(_timeToWait);

  for (const Ref<GameObject>& body : sizes)
    if (body) body->SetActive(false);
  Shown()->SetActive(true);
  // The template's collider has the big radius, so a smaller ball needs its own set here.
  if (auto* c = gameObject().GetComponent<CircleCollider2D>()) c->SetRadius(bodyRadius[static_cast<size_t>(ballSize)]);
  if (GameObject* player = world().FindObject("Player")) _targetPosition = XY(player->transform().position());
  Vector2 aim = _targetPosition - XY(transform().position());
  // A target exactly at the ball's place gives no direction to normalize; the ball then keeps its
  // rotation.
  if (aim.magnitude() > 0) transform().SetUp(At(aim.normalized()));
  transform().SetLocalScale({kHidden, kHidden, kHidden});
  co_await Own(Tweens::ScaleTo(&gameObject(), 1.0f, GROW_TIME).SetEase(Ease::OutBack));

  // Tease the line out to the target.
  for (;;) {
    Vector3 end = _line->GetPosition(1);
    // With the target 5 units away, nine steps of 0.5 leave 0.5, which ends the loop; the line's
    // end is then set exactly on the target below.
    if (Vector2::Distance(XY(end), _targetPosition) > TEASE_STEP) {
      _line->SetPosition(1, Vector3::MoveTowards(end, At(_targetPosition), TEASE_STEP));
      co_await WaitSeconds(TEASE_INTERVAL);
    } else {
      break;
    }
  }
  // Drawn once per ball. A startSpeed of -50 gives something between -25 and -75, and the negative
  // sign is what makes the ball back away first.
  _speed = startSpeed * Random::Range(kSpeedFactorMin, kSpeedFactorMax);
  _line->SetPosition(1, At(_targetPosition));
  _state = BouncyBallState::Shooting;
}

void BouncyBall::OnUpdate() {
  if (_line) _line->SetPosition(0, transform().position());
  if (_state != BouncyBallState::Shooting) return;
  float dt = Time::deltaTime();
  // The two factors multiply: 300 * 0.5 is 150 units/s², so a ball released at -50 stands still
  // after a third of a second and then charges. Only forward speed is capped here; the backward
  // speed may exceed maxSpeed.
  _speed = std::min(maxSpeed, _speed + acceleration * dt * accelerationRampTime);
  transform().Translate(transform().up() * (_speed * dt));
  // The clamp matters while backing away, when the speed can be several times maxSpeed. Scaling x
  // by 1 / r and y by r keeps the body's area constant.
  float r = Mathf::Clamp(Utilities::Remap(std::fabs(_speed), -maxSpeed, maxSpeed, kSquashMin, kSquashMax), kSquashMin, kSquashMax);
  _squishX = 1 / r;
  _squishY = r;
  if (GameObject* body = Shown()) body->transform().SetLocalScale({_squishX, _squishY, 1});
  if (Vector2::Distance(XY(transform().position()), _targetPosition) <= _explodeDistance) {
    if (GameObject* body = Shown()) body->SetActive(false);
    Explode();
    DestroyAndDivide();
  }
}

void BouncyBall::OnContactEnter(Collider2D& other) {
  // Contact counts while the ball is still growing too; only a ball that has already burst ignores
  // it.
  if (_state == BouncyBallState::Destroying || !other.gameObject().CompareTag("Player")) return;
  HurtPlayer(other);  // the ball bursts whether or not the hit landed
  Explode();
  DestroyAndDivide();
}

void BouncyBall::Explode() {
  const Template* t = Templates::Find(hitExplosion);
  assert(t && "the bouncy ball explosion template is registered with the ball");
  GameObject* blast = Instantiate(*t, gameObject().parent(), transform().position(), Quaternion::identity());
  CarryOn(*blast);
  if (auto* e = blast->GetComponent<BouncyBallExplosion>()) e->StartExplosion(static_cast<int>(ballSize));
}

void BouncyBall::DestroyAndDivide() {
  _state = BouncyBallState::Destroying;
  if (ballSize != BallSize::Small) {
    const Template* t = Templates::Find(_spawnGO);
    assert(t && "the bouncy ball's baby template is registered");
    BallSize babySize = ballSize == BallSize::Big ? BallSize::Medium : BallSize::Small;
    for (int i = 0; i < BABY_COUNT; ++i) {
      GameObject* baby = Instantiate(*t, gameObject().parent());
      CarryOn(*baby);
      baby->transform().SetLocalPosition(baby->transform().localPosition() + Utilities::RandomVector(BABY_SCATTER));
      if (auto* b = baby->GetComponent<BouncyBall>()) {
        b->_timeToWait = static_cast<float>(i) * BABY_DELAY;
        b->ballSize = babySize;
        b->attachedEnemy = attachedEnemy;
      }
    }
  }
  world().Destroy(&gameObject());
}

// The explosion's template is registered along with the move because Explode asserts that it can
// be found.
void BouncyBall::RegisterMove() {
  BouncyBallExplosion::RegisterTemplate();
  MoveRegistry::Register<"BouncyBall", BouncyBall>({"BouncyBall", [](GameObject& root) {
    const ProjectileValues& v = ProjectileValues::Authored();
    const float radii[] = {v.bouncyBigRadius, v.bouncyMediumRadius, v.bouncySmallRadius};
    // The line lives in the world: it stays where it was aimed while the ball turns and moves.
    GameObject* line = root.world().CreateObject("Line", &root);
    auto* lr = line->AddComponent<LineRenderer>();
    lr->SetWidth(kLineWidth);
    lr->SetColor(KeyColor(GameGreys::Enemy, 0.5f));
    auto* ball = root.AddComponent<BouncyBall>();
    for (size_t i = 0; i < 3; ++i) {
      GameObject* body = root.world().CreateObject(kSizeNames[i], &root);
      auto* disc = body->AddComponent<SpriteRenderer>();
      disc->shape = Shape::Circle(radii[i]);
      disc->color = KeyColor(GameGreys::Enemy);
      disc->sortingOrder = 1;
      body->SetActive(i == 0);
      ball->sizes[i] = body;
      ball->bodyRadius[i] = radii[i];
    }
    auto* collider = root.AddComponent<CircleCollider2D>();
    collider->SetRadius(v.bouncyBigRadius);
    collider->SetTrigger(true);
    ball->maxSpeed = v.bouncyMaxSpeed;
    ball->acceleration = v.bouncyAcceleration;
    ball->startSpeed = v.bouncyStartSpeed;
    ball->accelerationRampTime = v.bouncyAccelerationRampTime;
    ball->_explodeDistance = v.bouncyExplodeDistance;
  }});
}

}  // namespace rr
