/*
 * Works as a counter driven by the frame update: _currentCount is both the number of slices dealt
 * with and the factor for the next slice's angle. OnStart fixes the position and scale, then
 * OnUpdate first checks whether live children remain and after that makes at most one slice.
 * Setting the counter to triangleCount is how a kill or a missing template ends production.
 */
#include "enemies/slices/TriangleController.h"

#include "enemies/slices/SlicesTuning.h"
#include "enemies/slices/Triangle.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace rr {

void TriangleController::OnStart() {
  EnemyAttack::OnStart();
  float size = BASE_BOSS_SIZE;
  if (attachedEnemy) {
    transform().SetPosition(attachedEnemy->transform().position());
    size = attachedEnemy->size;
  }
  // This comes to size / 6 * 1.4: a boss of size 6 gives 1.4, one of size 9 gives 1.5 * 1.4 = 2.1.
  float l = ((size - BASE_BOSS_SIZE) / BASE_BOSS_SIZE + 1) * SLICE_SCALE;
  _sliceScale = {l, l, 1};
  if (triangleCount < 0) {
    Log::Warning(gameObject().name() + ": Count " + std::to_string(triangleCount) + " is negative; no slices");
    triangleCount = 0;
  }
}

void TriangleController::OnUpdate() {
  if (_currentCount > 0) {
    bool anyLeft = false;
    for (GameObject* child : gameObject().children())
      if (!child->destroyPending()) anyLeft = true;
    if (!anyLeft) {
      world().Destroy(&gameObject());
      return;
    }
  }
  if (_currentCount >= triangleCount) return;
  _currentWaitTime += Time::deltaTime();
  // The first slice skips the delay, since nothing has been made yet.
  if (_currentCount > 0 && shouldDelay && _currentWaitTime < delay) return;

  const Template* slice = Templates::Find(triangleSliceTemplate);
  if (!slice) {
    Log::Warning(gameObject().name() + ": no template \"" + triangleSliceTemplate + "\"; no slices");
    // Counting the slices as made logs the warning once and lets the next update destroy the
    // childless object.
    _currentCount = triangleCount;
    return;
  }
  float s = cw ? -1.0f : 1.0f;
  // With startAngle 90, rotationAmount 30 and cw set, the third slice (_currentCount 2) points at
  // 90 - 60 = 30 degrees.
  float angle = startAngle + s * rotationAmount * static_cast<float>(_currentCount);
  GameObject* made = Instantiate(*slice, &gameObject(), transform().position(), Quaternion::Euler({0, 0, angle}));
  made->transform().SetLocalScale(_sliceScale);
  made->transform().SetLocalEulerAngles({0, 0, angle});
  ++_currentCount;
  _currentWaitTime = 0;
}

void TriangleController::KillAttack(KilledFrom) {
  if (!gameObject().activeInHierarchy()) return;
  _currentCount = triangleCount;
}

void TriangleController::RegisterMove() {
  Triangle::RegisterTemplate();
  MoveRegistry::Register<"TriangleController", TriangleController>(
      {"TriangleController", [](GameObject& root) {
         auto* c = root.AddComponent<TriangleController>();
         const SlicesTuning& t = SlicesTuning::Get();
         c->delay = t.delay;
         c->rotationAmount = t.rotationAmount;
       }});
}

}  // namespace rr
