// A boss text in a real fight scene: where it sits against the player's health row and the
// arena's outline, and that it draws nothing opaque besides its letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "fight/BossPathGenerator.h"
#include "fight/BossText.h"
#include "fight/FightSceneKit.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace rr::test {
namespace {

using BossTextTest = FightTest;

TEST_F(BossTextTest, SitsAboveThePlayerHpRowAndHidesNothingOfTheArena) {
  Phase(0, R"([{"Tick": 0.2, "Type": "BossText", "Text": "hi", "ActiveTime": 9}])");
  Start(3, false);
  Run(120);
  BossText* line = world->FindObjectOfType<BossText>();
  ASSERT_NE(line, nullptr);
  // Screen pixels, y down.
  auto box = [](GameObject& g) {
    const auto* rt = g.GetComponent<RectTransform>();
    const Rect r = rt->rect();
    const Vector2 a = rt->localToScreen()(r.min), b = rt->localToScreen()(r.max());
    return std::pair{std::min(a.y, b.y), std::max(a.y, b.y)};  // top, bottom
  };
  const auto [textTop, textBottom] = box(line->gameObject());
  const auto [barTop, barBottom] = box(*world->FindWithTag("UI/PlayerHP"));
  EXPECT_LE(textBottom, barTop) << "above the health bar";
  EXPECT_GE(textBottom, barTop - 2 * BossText::ROW_GAP) << "just above it";
  const Camera* cam = world->Service<Graphics>().mainCamera();
  ASSERT_NE(cam, nullptr);
  GameObject* boss = world->FindWithTag("Boss");
  float arenaBottom = 0;
  for (Vector2 p : boss->GetComponent<BossPathGenerator>()->Points())
    arenaBottom = std::max(arenaBottom, cam->WorldToScreenPoint(boss->transform().TransformPoint({p.x, p.y, 0})).y);
  EXPECT_GT(textTop, arenaBottom) << "below the outline the ship runs on";
  for (Graphic* g : line->gameObject().GetComponentsInChildren<Graphic>())
    if (!dynamic_cast<Text*>(g)) {
      EXPECT_LT(g->color.a, 1.0f) << "nothing opaque besides the letters";
    }
}

}  // namespace
}  // namespace rr::test
