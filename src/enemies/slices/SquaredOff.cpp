#include "enemies/slices/SquaredOff.h"

#include <algorithm>
#include <utility>

#include "enemies/slices/SlicesTuning.h"
#include "enemies/slices/SquaredOffBlock.h"
#include "enemies/slices/SquaredOffHarm.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kOutlineWidth = 0.12f;  // world units
constexpr int kBlockOrder = 4;          // drawn above the boss's body
}  // namespace

void SquaredOff::OnStart() {
  if (blockCount != 8) {
    Log::Warning(gameObject().name() + ": blockCount " + std::to_string(blockCount) + " is not 8; 8 blocks are laid out");
    blockCount = 8;
  }
  blocks.assign(static_cast<size_t>(blockCount), {});
  positions.assign(static_cast<size_t>(blockCount), {});
  if (attachedEnemy) transform().SetPosition(attachedEnemy->transform().position());
  const float r = RING;
  // Neighbouring entries are neighbours on the ring, with the last next to the first, and the
  // spread depends on this order. The centre stays empty.
  positions = {{-r, -r, 0}, {0, -r, 0}, {r, -r, 0}, {r, 0, 0}, {r, r, 0}, {0, r, 0}, {-r, r, 0}, {-r, 0, 0}};
  const Template* t = Templates::Find(blockTemplate);
  if (!t) {
    Log::Warning(gameObject().name() + ": no template \"" + blockTemplate + "\"; no blocks");
    // Phases is not started on this path, so finished() stays false.
    return;
  }
  for (size_t j = 0; j < positions.size(); ++j) {
    GameObject* block = Instantiate(*t, &gameObject(), positions[j], Quaternion::identity());
    // Kept off so that its fade-in waits for SwitchOn.
    block->SetActive(false);
    blocks[j] = block->GetComponent<SquaredOffBlock>();
  }
  StartRoutine(Phases());
}

void SquaredOff::SwitchOn(int index) {
  if (SquaredOffBlock* b = blocks[static_cast<size_t>(index)].get()) b->gameObject().SetActive(true);
}

Routine SquaredOff::Phases() {
  const int n = blockCount;
  // The spread: one block, then both neighbours of the lit run each step, until they meet.
  int lower = Random::Range(0, n);
  int higher = lower;
  int lit = 1;
  SwitchOn(lower);
  co_await WaitSeconds(STEP_TIME);
  while (lit < n) {
    lower = lower - 1 < 0 ? n - 1 : lower - 1;
    higher = higher + 1 >= n ? 0 : higher + 1;
    if (lower == higher) {
      SwitchOn(lower);
      co_await WaitSeconds(STEP_TIME);
      break;
    }
    SwitchOn(lower);
    SwitchOn(higher);
    lit += 2;
    co_await WaitSeconds(STEP_TIME);
  }

  // The iterations: a few random blocks warn, then strike; one more each time.
  for (int it = 0; it < PhaseTwoIterations; ++it) {
    for (int i = 0; i < n; ++i) std::swap(blocks[static_cast<size_t>(i)], blocks[static_cast<size_t>(Random::Range(0, n))]);
    int count = std::clamp(StartBlinkCount, 0, n);
    for (int i = 0; i < count; ++i)
      if (SquaredOffBlock* b = blocks[static_cast<size_t>(i)].get()) b->Blink(StartDamageDuration);
    co_await WaitSeconds(StartDamageDuration + ITERATION_EXTRA);
    ++StartBlinkCount;
  }

  SwitchAllOff();
}

void SquaredOff::SwitchAllOff() {
  for (const Ref<SquaredOffBlock>& b : blocks)
    if (b) b->gameObject().SetActive(false);
  _finished = true;
}

void SquaredOff::StopSpawning() {
  StopAllRoutines();
  SwitchAllOff();
}

void SquaredOff::RegisterMove() {
  Templates::Register({"SquaredOffBlock", [](GameObject& root) {
    const float side = SlicesTuning::Get().blockSize;
    auto* sr = root.AddComponent<SpriteRenderer>();
    sr->shape = Shape::Square(side);
    sr->color = KeyColor(GameGreys::Enemy, 0.0f);
    sr->sortingOrder = kBlockOrder;
    // The outline must be the first child, since the block's OnCreate takes its outline sprite
    // from child 0.
    GameObject* outline = root.world().CreateObject("Outline", &root);
    auto* osr = outline->AddComponent<SpriteRenderer>();
    osr->shape = Shape::Square(side).Outline(kOutlineWidth);
    osr->color = KeyColor(GameGreys::Enemy, 0.0f);
    osr->sortingOrder = kBlockOrder + 1;
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize({side, side});
    box->SetEnabled(false);
    root.AddComponent<SquaredOffBlock>();
    root.AddComponent<SquaredOffHarm>();
  }});
  MoveRegistry::Register<"SquaredOff", SquaredOff>(
      {"SquaredOff", [](GameObject& root) { root.AddComponent<SquaredOff>(); }});
}

}  // namespace rr
