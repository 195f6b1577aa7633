// Test helpers for the arena: a boss object built the way a scene builds one (children
// "Sprite" and "Edge", Boss and BossPathGenerator), with the generator's shape set before its
// creation runs.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "fight/Boss.h"
#include "fight/BossPathGenerator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/EdgeCollider2D.h"

namespace rr::test {

/// A boss at `at` whose generator is set up by `shape` before it is created.
inline BossPathGenerator* MakeBoss(World& w, const std::function<void(BossPathGenerator&)>& shape,
                                   Vector3 at = {0, 0, 0}) {
  GameObject* boss = w.CreateObject("Boss");
  boss->SetTag("Boss");
  boss->transform().SetPosition(at);
  boss->SetActive(false);
  w.CreateObject("Sprite", boss)->AddComponent<SpriteRenderer>();
  w.CreateObject("Edge", boss)->AddComponent<EdgeCollider2D>();
  boss->AddComponent<Boss>();
  auto* g = boss->AddComponent<BossPathGenerator>();
  shape(*g);
  boss->SetActive(true);
  return g;
}

/// The square of the examples: 4 corners, size 5, rotation 45.
inline void Square5(BossPathGenerator& g) {
  g.numVertex = 4;
  g.size = 5;
  g.rotation = 45;
}

inline void ExpectNear(Vector3 actual, Vector2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of (" << actual.x << ", " << actual.y << ")";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of (" << actual.x << ", " << actual.y << ")";
}

}  // namespace rr::test
