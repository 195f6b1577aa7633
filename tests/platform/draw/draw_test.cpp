// Drawing in the offscreen target: key greys through the palette, sorting, masks, culling,
// lines, trails, particles, images, screenshots and identical frames run after run.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "app/GameScenes.h"
#include "platform/draw/DrawFixture.h"
#include "platform/draw/Images.h"
#include "platform/draw/LineRenderer.h"
#include "platform/base/Log.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/draw/SpriteMask.h"
#include "platform/draw/TrailRenderer.h"

using namespace rr;
using rr::test::DrawFixture;
using rr::test::Rgb;
using rr::test::ToRgb;

namespace {
// Folds each 32-bit pixel into the hash by xor and then multiply, so both the values and their
// order count. The same pixels in different places should give another hash. The result is only
// compared with that of another run, never with a stored value.
uint64_t FrameHash(RenderTarget& t) {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t p : t.ReadPixels()) h = (h ^ p) * 1099511628211ull;
  return h;
}
}  // namespace

TEST_F(DrawFixture, EveryKeyGreyShowsItsPaletteColourAndAPaletteChangeRecolours) {
  const KeyGrey greys[] = {KeyGrey::Slot0, KeyGrey::Slot1, KeyGrey::Slot2,
                           KeyGrey::Slot3,      KeyGrey::Slot4,     KeyGrey::Slot5};
  // Centres lie 3 units apart and a hexagon with radius 1.2 is at most 2.4 wide, so neighbours
  // never touch and each centre probe below reads one shape alone.
  for (int i = 0; i < 6; ++i)
    AddShape("hexagon", {-7.5f + 3.0f * static_cast<float>(i), 0}, Shape::RegularPolygon(6, 1.2f), greys[i]);
  world.Frame();
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(At({-7.5f + 3.0f * static_cast<float>(i), 0}), Slot(greys[i])) << "slot " << i;
  EXPECT_EQ(At({0, 4.5f}), Slot(KeyGrey::Slot0)) << "empty space shows the background colour";

  // The hook: whoever sets the six colours recolours everything in the next frame.
  world.Service<PaletteState>().current[KeyGrey::Slot3] = Color::FromHex(0x00FF00);
  world.Frame();
  // Slot3 is the fourth hexagon, i = 3, at x = -7.5 + 9 = 1.5. The Slot1 probe at x = -4.5 shows
  // that the other entries keep their colours.
  EXPECT_EQ(At({-7.5f + 9.0f, 0}), (Rgb{0, 255, 0}));
  EXPECT_EQ(At({-7.5f + 3.0f, 0}), Slot(KeyGrey::Slot1));
}

TEST_F(DrawFixture, GreyBetweenKeysBlendsTheirColoursAndOpacityBlendsWithWhatIsBehind) {
  auto* s = AddShape("half", {-3, 0}, Shape::Square(2), KeyGrey::Slot3);
  s->color = Color::Grey(0.5f);  // halfway between outline (0.4) and enemy (0.6)
  auto* raw = AddShape("raw", {3, 0}, Shape::Square(2), KeyGrey::Slot3);
  // With the palette off, the red is drawn as given instead of being taken as a key grey, which
  // leaves opacity as the only thing that changes it.
  raw->usePalette = false;
  raw->color = Color(1, 0, 0);
  raw->opacity = 0.5f;
  world.Frame();
  Color o = rr::test::TestPalette()[KeyGrey::Slot2], e = rr::test::TestPalette()[KeyGrey::Slot3];
  Rgb mid = At({-3, 0}), want = ToRgb(Color::Lerp(o, e, 0.5f));
  // Each channel may be off by one, since the expected colour and the drawn one can round
  // differently.
  EXPECT_NEAR(mid.r, want.r, 1);
  EXPECT_NEAR(mid.g, want.g, 1);
  EXPECT_NEAR(mid.b, want.b, 1);
  Rgb blend = At({3, 0}), bg = Slot(KeyGrey::Slot0);
  // Half of red 255 plus half of the background; green has no share from the red, so only bg.g / 2
  // remains. The tolerance of 2 covers the halving in integers and an opacity of 0.5 that has no
  // exact 8-bit value.
  EXPECT_NEAR(blend.r, (255 + bg.r) / 2, 2);
  EXPECT_NEAR(blend.g, bg.g / 2, 2);
}

TEST_F(DrawFixture, SortingLayerThenOrderThenCreationDecideWhatCovers) {
  struct Case {
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    bool firstOnTop;
  };
  const Case cases[] = {
      {"Highlighter", 0, "Default", 0, true},   // a later layer covers, whatever the creation order
      {"Default", 0, "Highlighter", -50, false},
      {"Background", 100, "Default", -100, false},  // the layer outranks the order in the layer
      {"Default", 5, "Default", 1, true},       // same layer: the higher order covers
      {"Default", 0, "Default", 0, false},      // all equal: the later one covers
      {"UI", 0, "Highlighter", 0, true},
  };
  for (const Case& c : cases) {
    auto* a = AddShape("first", {0, 0}, Shape::Square(2), KeyGrey::Slot3);
    auto* b = AddShape("second", {0.5f, 0}, Shape::Square(2), KeyGrey::Slot1);
    a->SetSortingLayer(c.firstLayer);
    a->sortingOrder = c.firstOrder;
    b->SetSortingLayer(c.secondLayer);
    b->sortingOrder = c.secondOrder;
    world.Frame();
    // x = 0.25 is midway between the two centres, so both squares cover the probe and its colour
    // tells which one was drawn last.
    EXPECT_EQ(At({0.25f, 0}), Slot(c.firstOnTop ? KeyGrey::Slot3 : KeyGrey::Slot1))
        << c.firstLayer << "/" << c.firstOrder << " vs " << c.secondLayer << "/" << c.secondOrder;
    // Both shapes must go before the next case, which probes the same point; left in place, they
    // would compete with its shapes for the pixel.
    world.Destroy(&a->gameObject());
    world.Destroy(&b->gameObject());
    world.Frame();
  }
}

TEST_F(DrawFixture, UnknownSortingLayerDrawsOnDefaultAndWarnsOnce) {
  // The capture has to exist before the layer is set, so that the warning is counted whether it
  // comes from the setter or from drawing.
  LogCapture log;
  auto* a = AddShape("a", {0, 0}, Shape::Square(2), KeyGrey::Slot3);
  a->SetSortingLayer("NoSuchLayer");
  // "b" is created later and would cover "a" at equal order. Order 1 lets "a" win on Default,
  // while a fallback to a layer below Default would leave it hidden.
  a->sortingOrder = 1;
  AddShape("b", {0, 0}, Shape::Square(2), KeyGrey::Slot1);  // Default, order 0
  world.Frame();
  // The second frame would raise the count to 2 if the warning were repeated on every draw.
  world.Frame();
  EXPECT_EQ(At({0, 0}), Slot(KeyGrey::Slot3));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("NoSuchLayer"));
}

TEST_F(DrawFixture, MaskShowsItsChildrenOnlyInsideOrOnlyOutside) {
  GameObject* holder = world.CreateObject("Attack");
  holder->transform().SetPosition({2, 0, 0});
  GameObject* maskObj = world.CreateObject("Mask", holder);
  auto* mask = maskObj->AddComponent<SpriteMask>();
  mask->shape = Shape::Circle(1.0f, 32);
  // maskInteraction is left as created here, and the checks below rely on that meaning "inside
  // only". The bar is wider than the circle, so it has parts on both sides of the mask's edge.
  auto* inside = AddShape("fill", {2, 0}, Shape::Rectangle(5, 1), KeyGrey::Slot3, maskObj);
  auto* outside = AddShape("rim", {2, 0.7f}, Shape::Rectangle(5, 0.4f), KeyGrey::Slot5, maskObj);
  outside->maskInteraction = MaskInteraction::VisibleOutsideMask;
  auto* free = AddShape("free", {2, -0.7f}, Shape::Rectangle(5, 0.4f), KeyGrey::Slot1, maskObj);
  free->maskInteraction = MaskInteraction::None;
  world.Frame();
  Rgb bg = Slot(KeyGrey::Slot0);
  // The circle is centred on (2, 0) with radius 1 and spans x 1 to 3 on this row. The probes at
  // 3.6 and 0.3 are 1.6 and 1.7 from the centre, hence clipped.
  EXPECT_EQ(At({2, 0}), Slot(KeyGrey::Slot3));     // inside the circle
  EXPECT_EQ(At({3.6f, 0}), bg);                    // the same sprite, past the circle's edge
  EXPECT_EQ(At({0.3f, 0}), bg);
  EXPECT_EQ(At({2, 0.7f}), bg);                    // "outside" sprite, inside the circle: hidden
  EXPECT_EQ(At({4, 0.7f}), Slot(KeyGrey::Slot5));  // ... and shown outside it
  EXPECT_EQ(At({2, -0.7f}), Slot(KeyGrey::Slot1));  // ignores the mask
  EXPECT_EQ(At({4, -0.7f}), Slot(KeyGrey::Slot1));

  // The mask moves with its object, and a disabled mask limits nothing.
  holder->transform().SetPosition({-2, 0, 0});
  // Moving the holder carries its children along, so the fill is put back under the probes. The
  // background seen there next is then the mask's doing, not a sprite that has moved away.
  inside->transform().SetPosition({2, 0, 0});
  world.Frame();
  EXPECT_EQ(At({2, 0}), bg);
  EXPECT_EQ(At({0, 0}), bg);
  mask->SetEnabled(false);
  world.Frame();
  EXPECT_EQ(At({2, 0}), Slot(KeyGrey::Slot3));
  EXPECT_EQ(At({0, 0.7f}), Slot(KeyGrey::Slot5));

  // Once the only mask is gone nothing clips; a mask added later clips again.
  world.Destroy(mask);
  world.Frame();
  EXPECT_EQ(At({2, 0}), Slot(KeyGrey::Slot3));
  auto* again = maskObj->AddComponent<SpriteMask>();
  again->shape = Shape::Circle(1.0f, 32);
  world.Frame();
  EXPECT_EQ(At({2, 0}), bg);
}

TEST_F(DrawFixture, OffScreenAndInactiveRenderersAreNotDrawn) {
  auto* on = AddShape("on", {0, 0}, Shape::Square(1), KeyGrey::Slot3);
  auto* off = AddShape("off", {40, 0}, Shape::Square(1), KeyGrey::Slot3);
  auto* edge = AddShape("edge", {10.4f, 0}, Shape::Square(1), KeyGrey::Slot3);  // half on screen (x ≤ 10)
  auto* hidden = AddShape("hidden", {2, 0}, Shape::Square(1), KeyGrey::Slot1);
  hidden->gameObject().SetActive(false);
  world.Frame();
  const DrawStats& s = world.Service<Graphics>().stats();
  // An inactive renderer still counts as registered but is neither drawn nor culled: 4 = 2 drawn +
  // 1 culled + 1 inactive.
  EXPECT_EQ(s.renderers, 4);
  EXPECT_EQ(s.drawn, 2);
  EXPECT_EQ(s.culled, 1);
  EXPECT_TRUE(on->isVisible());
  EXPECT_FALSE(off->isVisible());
  EXPECT_TRUE(edge->isVisible());
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_EQ(At({2, 0}), Slot(KeyGrey::Slot0));
  // Moving the camera brings the far one into view.
  camera->transform().SetPosition({40, 0, -10});
  // No frame runs between the camera move and these checks, so isVisible has to answer for the
  // camera's present position, not for the last frame drawn.
  EXPECT_TRUE(off->isVisible());
  EXPECT_FALSE(on->isVisible());

  world.Destroy(&off->gameObject());
  world.Frame();
  // The three left are "on", "edge" and the inactive "hidden".
  EXPECT_EQ(world.Service<Graphics>().rendererCount(), 3u);
}

TEST_F(DrawFixture, LineWidthGradientAndLoop) {
  GameObject* g = world.CreateObject("line");
  auto* line = g->AddComponent<LineRenderer>();
  // The points run along the bottom, up the right side and back along the top, leaving the left
  // side at x = -6 open. That is where the loop check looks.
  line->SetPositions({{-6, -3, 0}, {6, -3, 0}, {6, 3, 0}, {-6, 3, 0}});
  line->SetWidth(0.5f);  // 8 pixels at 16 per unit
  line->startColor = KeyColor(KeyGrey::Slot1);
  line->endColor = KeyColor(KeyGrey::Slot5);
  world.Frame();
  Rgb bg = Slot(KeyGrey::Slot0);
  auto near = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6; };
  // The path is 12 + 6 + 12 = 30 units long, so a probe 0.2 from an end is under 1% into the
  // gradient. The tolerance of 6 per channel absorbs that.
  EXPECT_TRUE(near(At({-5.8f, -3}), Slot(KeyGrey::Slot1))) << At({-5.8f, -3});  // start colour at the start
  EXPECT_TRUE(near(At({-5.8f, 3}), Slot(KeyGrey::Slot5))) << At({-5.8f, 3});     // end colour at the end
  // Half the width is 0.25, so the line covers y from -3.25 to -2.75. The probes 0.2 off the
  // centre line hit it and those 0.4 off miss.
  EXPECT_NE(At({0, -3.2f}), bg);                      // inside the width on both sides
  EXPECT_NE(At({0, -2.8f}), bg);
  EXPECT_EQ(At({0, -3.4f}), bg);                      // outside it
  EXPECT_EQ(At({0, -2.6f}), bg);
  EXPECT_EQ(At({-6, 0}), bg);                         // open: no closing segment
  line->loop = true;
  world.Frame();
  EXPECT_NE(At({-6, 0}), bg);

  // Local space follows the object.
  line->useWorldSpace = false;
  line->loop = false;
  g->transform().SetPosition({0, 1, 0});
  world.Frame();
  // The same points are now offsets from the object: the bottom edge moves from y = -3 to -3 + 1 =
  // -2 and leaves its old place empty.
  EXPECT_EQ(At({-5.8f, -3}), bg);
  EXPECT_TRUE(near(At({-5.8f, -2}), Slot(KeyGrey::Slot1))) << At({-5.8f, -2});
}

TEST_F(DrawFixture, TrailFollowsItsObjectAndFadesAfterItsTime) {
  GameObject* g = world.CreateObject("runner");
  g->transform().SetPosition({-8, 0, 0});
  auto* trail = g->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  trail->startWidth = trail->endWidth = 0.5f;
  trail->startColor = trail->endColor = KeyColor(KeyGrey::Slot3);
  for (int i = 0; i < 30; ++i) {
    // 0.2 units a frame at 12 units per second means 60 frames a second, so 30 frames move the
    // object 6 units, from -8 to -2.
    g->transform().Translate({0.2f, 0, 0});  // 12 units per second
    world.Frame();
  }
  // Now at x = -2; the last 0.25 s cover 3 units.
  EXPECT_EQ(At({-3.5f, 0}), Slot(KeyGrey::Slot3));
  EXPECT_EQ(At({-6, 0}), Slot(KeyGrey::Slot0));
  // 0.25 s is 15 frames; the limit leaves room for two more points at the ends.
  EXPECT_LE(trail->positionCount(), 17);
  trail->emitting = false;
  // 20 frames are a third of a second, longer than the trail's 0.25 s, so every point left has
  // expired.
  for (int i = 0; i < 20; ++i) world.Frame();
  EXPECT_EQ(trail->positionCount(), 0);
  EXPECT_EQ(At({-3.5f, 0}), Slot(KeyGrey::Slot0));
}

TEST_F(DrawFixture, ParticleBurstLivesItsLifetime) {
  GameObject* g = world.CreateObject("sparks");
  auto* p = g->AddComponent<ParticleBurst>();
  p->count = 12;
  p->lifetime = 0.5f;
  p->destroyWhenDone = true;
  world.Frame();
  EXPECT_EQ(p->aliveCount(), 12);
  EXPECT_GT(world.Service<Graphics>().stats().triangles, 0u);
  // With the frame above this makes 30 frames. destroyWhenDone removes the whole object, so p is
  // no longer usable and the check looks it up by name.
  for (int i = 0; i < 29; ++i) world.Frame();  // 0.5 s
  EXPECT_EQ(world.FindObject("sparks"), nullptr);
}

TEST_F(DrawFixture, PngImageDrawsAndAMissingOneIsReportedOnceAndDrawsNothing) {
  // The process id keeps test runs going on at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("rr_draw_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string png = (dir / "green.png").string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 0, 255));
  ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
  SDL_FreeSurface(s);

  LogCapture log;
  auto* img = AddShape("image", {-3, 0}, Shape::Square(1), KeyGrey::Slot5);
  img->image = png;
  // Without the palette and with a white tint, the texels should reach the screen unchanged, so
  // the green can be compared exactly.
  img->usePalette = false;
  img->color = Color::white();
  auto* missing = AddShape("missing", {3, 0}, Shape::Square(2), KeyGrey::Slot5);
  missing->image = (dir / "no_such.png").string();
  world.Frame();
  world.Frame();
  EXPECT_EQ(At({-3, 0}), (Rgb{0, 200, 0}));
  // The image ends at x = -3.5, half a unit from its centre, so -3.6 is just outside.
  EXPECT_EQ(At({-3.6f, 0}), Slot(KeyGrey::Slot0));  // 16 pixels: one unit wide
  EXPECT_EQ(At({3, 0}), Slot(KeyGrey::Slot0));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("no_such.png"));
  Images::Clear();
  std::filesystem::remove_all(dir);
}

TEST_F(DrawFixture, ScreenshotWritesTheFrameAndReportsAnUnwritablePath) {
  AddShape("s", {0, 0}, Shape::Square(4), KeyGrey::Slot3);
  world.Frame();
  auto file = std::filesystem::temp_directory_path() / ("rr_shot_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(target->SavePng(file.string(), error)) << error;
  SDL_Surface* back = IMG_Load(file.string().c_str());
  ASSERT_NE(back, nullptr);
  // The loader picks the surface format to suit the file, so the pixels are converted to a known
  // layout before the shifts below take them apart.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
  // pitch counts bytes, so it is divided by 4 to step through 32-bit pixels. The middle pixel lies
  // in the square drawn at the origin.
  uint32_t p = static_cast<uint32_t*>(argb->pixels)[(kHeight / 2) * (argb->pitch / 4) + kWidth / 2];
  EXPECT_EQ((Rgb{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)}),
            Slot(KeyGrey::Slot3));
  EXPECT_EQ(argb->w, kWidth);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(back);
  std::filesystem::remove(file);

  EXPECT_FALSE(target->SavePng("/no_such_folder/shot.png", error));
  EXPECT_NE(error.find("/no_such_folder/shot.png"), std::string::npos);
}

TEST(DrawDemo, TheDemoSceneDrawsIdenticalPixelsRunAfterRun) {
  app::RegisterGameScenes();
  auto run = [] {
    // The target is declared before the world and so destroyed after it; the Graphics service
    // holds only a raw pointer to it.
    auto target = OffscreenTarget::Create(1280, 720);
    WorldOptions o;
    o.seed = 3;
    World w(o);
    w.Service<Graphics>().SetTarget(target.get());
    // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and this lambda
    // returns a hash.
    EXPECT_TRUE(w.LoadSceneNow("demo"));
    for (int i = 0; i < 30; ++i) w.Frame();
    // Two empty frames would also hash alike, so the scene must have drawn something for the
    // comparison to mean anything.
    EXPECT_GT(w.Service<Graphics>().stats().drawn, 20);
    return FrameHash(*target);
  };
  uint64_t first = run();
  EXPECT_EQ(run(), first);
}

namespace {
// A service whose drawing creates more services, as the Graphics service creates the palette
// on its first frame.
template <int N>
struct Extra : WorldService {};
struct MakesServicesWhileDrawing : WorldService {
  int draws = 0;
  void OnDrawPhase() override {
    // The counter goes up on every call but services are created only on the first, so draws ends
    // up as the number of draw phases run.
    if (draws++ > 0) return;
    World& w = World::Current();
    // Each N is a type of its own and therefore a separate service. Eight new ones lengthen the
    // list in the middle of the walk, where an iterator into storage that has moved would be
    // invalid.
    w.Service<Extra<1>>(), w.Service<Extra<2>>(), w.Service<Extra<3>>(), w.Service<Extra<4>>();
    w.Service<Extra<5>>(), w.Service<Extra<6>>(), w.Service<Extra<7>>(), w.Service<Extra<8>>();
  }
};
}  // namespace

TEST(DrawPhase, AServiceCreatedWhileDrawingDoesNotBreakThePhase) {
  World w;
  auto& maker = w.Service<MakesServicesWhileDrawing>();
  w.Service<Extra<0>>();  // one more after it, still to be walked when the list grows
  w.Frame();
  w.Frame();
  // Reading through maker also needs the service object to stay at its address while the list
  // grows.
  EXPECT_EQ(maker.draws, 2);
  EXPECT_NE(w.FindService<Extra<8>>(), nullptr);
}
