// The palette swap's own stage, drawn: a piece under the effect shows its greys through
// paletteIn at transition 0, paletteOut at 1 and halfway between at 0.5, while a sprite
// elsewhere keeps the World's current palette.
#include <gtest/gtest.h>

#include "platform/draw/DrawFixture.h"
#include "progress/CameraPaletteSwap.h"

namespace rr::test {
namespace {

class PaletteSwapDrawn : public DrawFixture {};

TEST_F(PaletteSwapDrawn, PiecesUnderTheEffectShowItsPalettes) {
  auto* swap = world.CreateObject("Swap")->AddComponent<CameraPaletteSwap>();
  const Color in = Color::FromHex(0x40A040), out = Color::FromHex(0xC02020);
  swap->paletteIn[KeyGrey::Slot3] = in;
  swap->paletteOut[KeyGrey::Slot3] = out;
  SpriteRenderer* piece = AddShape("Piece", {0, 0}, Shape::Square(2), KeyGrey::Slot3, &swap->gameObject());
  piece->transform().SetLocalPosition({3, 0, 10});
  AddShape("Elsewhere", {-3, 0}, Shape::Square(2), KeyGrey::Slot3);
  struct Case {
    float transition;
    Rgb shown;
  };
  for (const Case& c : {Case{0, ToRgb(in)}, Case{1, ToRgb(out)}, Case{0.5f, ToRgb(Color::LerpUnclamped(in, out, 0.5f))}}) {
    swap->transition = c.transition;
    world.Frame();
    EXPECT_EQ(At({3, 0}), c.shown) << c.transition;
    EXPECT_EQ(At({-3, 0}), Slot(KeyGrey::Slot3)) << "the rest keeps the current palette";
  }
}

}  // namespace
}  // namespace rr::test
