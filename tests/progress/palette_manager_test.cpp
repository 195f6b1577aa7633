// The palette manager: changes by number, the blends and their interruption, the saved palette
// number, the main menu's palette, and the palette file.
#include <gtest/gtest.h>

#include <fstream>

#include "fight/FightTestKit.h"
#include "fight/LevelLoader.h"
#include "fight/TickManager.h"
#include "fight/TransitionPalette.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/draw/Camera.h"
#include "progress/CameraPaletteSwap.h"
#include "progress/DataManager.h"
#include "progress/PaletteList.h"
#include "progress/PaletteManager.h"
#include "progress/SaveTestKit.h"

namespace rr::test {
namespace {

// Drives a PaletteManager through frames of fixed length and follows one change in three places:
// the colours shown in PaletteState, the palette in force from CurrentPalette, and the number kept
// by the DataManager. The number is saved when a change starts, the colours move over one second,
// and the palette in force changes only when the blend ends. The data manager has to exist, with
// its number set, before the palette manager becomes active, because that is when the number is
// read.
constexpr float kDt = 1.0f / 64;  // seconds
// Must stay the inverse of kDt. 1/64 is exact in binary, so 64 frames add up to one second without
// rounding drift.
constexpr int kPerSecond = 64;    // frames

WorldOptions Frames() {
  WorldOptions o;
  o.fixedFrameTime = kDt;
  return o;
}

// Eight palettes whose every slot differs from every other palette's.
std::vector<Palette> TestPalettes() {
  std::vector<Palette> list(8);
  // Red names the palette and green the slot: palette 4 has red 0.4, slot 3 has green 0.3. A blend
  // from palette 0 to 2 therefore shows as red rising from 0 to 0.2.
  for (int i = 0; i < 8; ++i)
    for (int s = 0; s < kKeyGreyCount; ++s) list[i].slots[s] = Color(0.1f * i, 0.1f * s, 0.9f - 0.1f * i);
  return list;
}

// Compares red, green and blue only; alpha is not looked at.
void ExpectColor(Color a, Color b, float tol = 1e-5f) {
  EXPECT_NEAR(a.r, b.r, tol);
  EXPECT_NEAR(a.g, b.g, tol);
  EXPECT_NEAR(a.b, b.b, tol);
}

class PaletteManagerTest : public TempDataDir {
 protected:
  void TearDown() override {
    // The World goes first: its data manager saves on destruction, and the data folder must still
    // be the temporary one then.
    world.reset();
    // A test below registers a move, and the registry outlives the World.
    MoveRegistry::Clear();
    TempDataDir::TearDown();
  }
  /// A scene with a data manager whose saved palette is `saved`, then the palette manager.
  void Build(int32_t saved, bool withData = true) {
    // The assignment destroys any earlier World before BuildInto adds a new data manager. With the
    // old one still alive, the new manager would be the second instance and be removed.
    world = std::make_unique<World>(Frames());
    BuildInto(*world, saved, withData);
  }
  // Takes the World as a parameter so that a scene's build function can use it on the World it is
  // given.
  void BuildInto(World& w, int32_t saved, bool withData) {
    if (withData) {
      data = w.CreateObject("DataManager")->AddComponent<DataManager>();
      if (saved >= 0) data->SetCurrentPaletteId(saved);  // -1: as read from the save
    }
    GameObject* pm = w.CreateObject("PaletteManager");
    // Kept inactive while the list is filled, so the manager's creation steps run at
    // SetActive(true) and find the palettes in place.
    pm->SetActive(false);
    palettes = pm->AddComponent<PaletteManager>();
    palettes->palettes = TestPalettes();
    pm->SetActive(true);
  }
  // Returns a copy, so a colour taken from it stays the same while later frames go on blending.
  Palette Shown() const { return world->Service<PaletteState>().current; }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame();
  }

  std::unique_ptr<World> world;
  // Both pointers belong to the World and dangle once it is reset; building again sets them anew.
  DataManager* data = nullptr;
  PaletteManager* palettes = nullptr;
};

TEST_F(PaletteManagerTest, CreationShowsTheSavedPaletteAtOnce) {
  Build(4);
  // CurrentPalette points into the manager's own list, so the address shows which entry is in
  // force.
  EXPECT_EQ(palettes->CurrentPalette(), &palettes->palettes[4]);
  ExpectColor(Shown()[GameGreys::Enemy], TestPalettes()[4][GameGreys::Enemy]);
  EXPECT_EQ(palettes->transitionPalette(), nullptr) << "no blend at creation";
}

TEST_F(PaletteManagerTest, TheCurrentPaletteAgainDoesNothingAndSavesNothing) {
  Build(3);
  data->SetCurrentPaletteId(6);  // what a save would hold if something were saved meanwhile
  // The flags are instant, then forced. Palette 3 is already in force, so without force the call
  // returns before saving.
  palettes->TransitionPaletteCheap(3, false, false);
  EXPECT_EQ(palettes->transitionPalette(), nullptr);
  EXPECT_EQ(data->GetCurrentPaletteId(), 6) << "nothing saved";
  palettes->TransitionPaletteCheap(3, false, true);
  EXPECT_EQ(data->GetCurrentPaletteId(), 3) << "forced, it is saved";
}

TEST_F(PaletteManagerTest, TheMainMenuShowsPaletteFiveAndKeepsTheSavedNumber) {
  Build(2);
  world.reset();  // the data manager saves palette 2
  // Passes -1 so that the number loaded from the file stays as it is; setting one here would hide
  // whether the menu overwrote it.
  Scenes::Register("m_Menu", [this](World& w) { BuildInto(w, -1, true); });
  world = std::make_unique<World>(Frames());
  ASSERT_TRUE(world->LoadSceneNow("m_Menu"));
  EXPECT_EQ(palettes->CurrentPalette(), &palettes->palettes[PaletteManager::MENU_PALETTE]);
  EXPECT_EQ(data->GetCurrentPaletteId(), 2);
  palettes->TransitionPaletteCheap(1, true, false);
  EXPECT_EQ(data->GetCurrentPaletteId(), 2) << "changes in the menu are not saved";
}

TEST_F(PaletteManagerTest, AWrongIdIsLoggedAndChangesNothing) {
  // 8 is the first index past the eight palettes, 100 is far out, and -1 is below the range. Each
  // is tried blended and then instant and forced, since force must not skip the range check.
  for (int32_t id : {8, 100, -1}) {
    SCOPED_TRACE(id);
    Build(1);
    LogCapture log;
    palettes->TransitionPaletteCheap(id, false, false);
    palettes->TransitionPaletteCheap(id, true, true);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Wrong palette id: " + std::to_string(id)));
    EXPECT_EQ(palettes->CurrentPalette(), &palettes->palettes[1]);
    EXPECT_EQ(palettes->transitionPalette(), nullptr);
    EXPECT_EQ(data->GetCurrentPaletteId(), 1);
    EXPECT_EQ(palettes->GetPaletteById(id), nullptr);
  }
}

TEST_F(PaletteManagerTest, ASavedNumberTheListNoLongerHasFallsBackToTheFirstPalette) {
  // Opened before Build because the error is logged while the palette manager is created.
  LogCapture log;
  Build(12);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Wrong palette id: 12"));
  EXPECT_EQ(palettes->CurrentPalette(), &palettes->palettes[0]);
}

TEST_F(PaletteManagerTest, TwoMovesHalfASecondApartBlendWithoutAJumpAndEndASecondAfterTheSecond) {
  world = std::make_unique<World>(Frames());
  // Must come before the loader becomes active, so that the type name in the JSON is known when
  // the phase is read.
  TransitionPalette::RegisterMove();
  BuildInto(*world, 0, true);
  world->CreateObject("GameManager")->AddComponent<TestFightState>();
  world->CreateObject("FirstTime")->AddComponent<TestFirstTime>();
  LevelFiles files;
  GameObject* lo = world->CreateObject("LevelLoader");
  // The loader waits for its files and the tick manager for its loader. The loader is then
  // activated first, so its phase is ready when the ticks start.
  lo->SetActive(false);
  auto* loader = lo->AddComponent<LevelLoader>();
  loader->jsonFiles = {files.Phase(0, R"([{"Tick": 0, "Type": "TransitionPalette", "PaletteId": 2},
                                          {"Tick": 0.5, "Type": "TransitionPalette", "PaletteId": 5}])")};
  GameObject* tm = world->CreateObject("TickManager");
  tm->SetActive(false);
  tm->AddComponent<TickManager>()->loader = loader;
  lo->SetActive(true);
  tm->SetActive(true);

  const std::vector<Palette> list = TestPalettes();
  const KeyGrey slot = GameGreys::Enemy;
  // The first blend, from palette 0 towards palette 2.
  int frame = 0;
  while (!palettes->transitionPalette() && frame < kPerSecond) world->Frame(), ++frame;
  ASSERT_NE(palettes->transitionPalette(), nullptr);
  EXPECT_EQ(data->GetCurrentPaletteId(), 2) << "the target is saved when the blend starts";
  // Frames until the second move starts its blend.
  Color before = Shown()[slot];
  const PaletteManager* pm = palettes;
  auto target = [&] { return pm->transitionPalette(); };
  int guard = 0;
  // A blend is running already, so its presence cannot mark the second move; the saved number
  // turning to 5 does. The guard stops after 64 frames, so a move that never comes fails the check
  // below instead of hanging.
  while (data->GetCurrentPaletteId() != 5 && guard++ < kPerSecond) {
    // Taken before each frame, so at the end it holds the last colour of the first blend.
    before = Shown()[slot];
    world->Frame();
  }
  ASSERT_EQ(data->GetCurrentPaletteId(), 5);
  ASSERT_NE(target(), nullptr);
  // The second blend starts from the half-blended colours: no jump back to 0 or on to 2.
  Color now = Shown()[slot];
  // Red runs from 0 to 0.2 and is about halfway, near 0.1. A restart from palette 0 would show
  // about 0, a jump to palette 2 about 0.2, and both fall outside 0.05 to 0.19.
  EXPECT_GT(now.r, list[0][slot].r + 0.05f);
  EXPECT_LT(now.r, list[2][slot].r - 0.01f);
  // An even blend moves red by about 0.2 / 64 = 0.003 a frame, so 0.01 allows a frame's step but
  // no visible jump.
  EXPECT_NEAR(now.r, before.r, 0.01f) << "continues from where the first one was";
  EXPECT_EQ(palettes->CurrentPalette(), &palettes->palettes[0]) << "palette 0 stays in force until a blend ends";
  // It ends one second after it started, on palette 5.
  Run(kPerSecond - 2);
  EXPECT_NE(palettes->transitionPalette(), nullptr);
  Run(3);
  EXPECT_EQ(palettes->transitionPalette(), nullptr);
  EXPECT_EQ(palettes->CurrentPalette(), &palettes->palettes[5]);
  for (int s = 0; s < kKeyGreyCount; ++s) ExpectColor(Shown().slots[s], list[5].slots[s]);
}

TEST_F(PaletteManagerTest, MidBlendBackToTheCurrentPaletteOrAnInstantChangeWins) {
  const std::vector<Palette> list = TestPalettes();
  Build(0);
  palettes->TransitionPaletteCheap(3, false, false);
  Run(kPerSecond / 2);
  // Palette 0 is still the current one, yet this must not count as "the same palette again": with
  // a blend running, the call has to turn it round and save 0.
  palettes->TransitionPaletteCheap(0, false, false);  // back to the palette still in force
  EXPECT_EQ(data->GetCurrentPaletteId(), 0);
  Run(kPerSecond + 2);
  EXPECT_EQ(palettes->CurrentPalette(), &palettes->palettes[0]);
  ExpectColor(Shown()[GameGreys::UI], list[0][GameGreys::UI]);

  palettes->TransitionPaletteCheap(6, false, false);
  Run(kPerSecond / 4);
  palettes->TransitionPaletteCheap(1, true, false);
  // Waits longer than the blend to palette 6 had left, so one that was still alive would finish
  // here and replace palette 1.
  Run(kPerSecond + 2);
  EXPECT_EQ(palettes->CurrentPalette(), &palettes->palettes[1]) << "the instant change ended the blend";
  ExpectColor(Shown()[GameGreys::Player], list[1][GameGreys::Player]);
}

TEST_F(PaletteManagerTest, WithoutANamedPaletteTheNextOneAfterTheCursorComes) {
  Build(0);
  // 7 is the last of eight entries, so the next step wraps round to 0. The cursor moves there even
  // though palette 0 is already in force.
  palettes->currentId = 7;
  palettes->TransitionPaletteCheap(nullptr, true);
  EXPECT_EQ(palettes->currentId, 0);
  palettes->TransitionPaletteCheap(nullptr, true);
  EXPECT_EQ(palettes->CurrentPalette(), &palettes->palettes[1]);
  EXPECT_EQ(data->GetCurrentPaletteId(), 1);
  Palette copy = palettes->palettes[2];
  // The search compares addresses, not colours.
  EXPECT_EQ(palettes->GetIdFromPalette(&copy), -1) << "an equal copy is not an entry";
}

TEST_F(PaletteManagerTest, WithoutADataManagerTheAuthoredPaletteIsShownAndNothingSaved) {
  world = std::make_unique<World>(Frames());
  GameObject* pm = world->CreateObject("PaletteManager");
  pm->SetActive(false);
  palettes = pm->AddComponent<PaletteManager>();
  palettes->palettes = TestPalettes();
  // With no saved number to read, this field decides which palette comes first.
  palettes->startPalette = 6;
  pm->SetActive(true);
  EXPECT_EQ(palettes->CurrentPalette(), &palettes->palettes[6]);
  ExpectColor(Shown()[GameGreys::Outline], TestPalettes()[6][GameGreys::Outline]);
}

TEST(PaletteList, SlotsInOrderAndABrokenColourKeepsItsGrey) {
  std::string path = ::testing::TempDir() + "palettes_test.json";
  // The temporary stream closes at the end of the statement, so the file is complete before Load
  // opens it.
  std::ofstream(path) << R"({"palettes": [
      {"name": "A", "colourVisionSafe": true, "backgroundColor": "#000010", "playerColor": "#000020",
       "outlineColor": "#000030", "enemyColor": "#000040", "uiColor": "#000050", "extraColor": "#000060"},
      {"name": "B", "backgroundColor": "#102030", "playerColor": "red", "outlineColor": "#aabbcc",
       "enemyColor": "#000000", "uiColor": "#FFFFFF"}]})";
  LogCapture log;
  std::vector<PaletteEntry> list = PaletteList::Load(path);
  // Bad colours do not cost palette B its place, so the numbers of the palettes after it would not
  // shift.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "A");
  EXPECT_TRUE(list[0].colourVisionSafe);
  std::vector<Color> colors = list[0].palette.colors();
  ASSERT_EQ(colors.size(), 6u);
  // The blue parts are 0x10, 0x20 up to 0x60, so slot s must hold (s + 1) * 16 / 255; two slots
  // swapped by the loader would show here.
  for (int s = 0; s < 6; ++s) EXPECT_NEAR(colors[s].b, (s + 1) * 16 / 255.0f, 1e-6f) << "slot " << s;
  EXPECT_TRUE(log.Contains("palette \"B\": \"playerColor\" = \"red\" is not \"#RRGGBB\""));
  EXPECT_TRUE(log.Contains("palette \"B\": \"extraColor\" = (missing)"));
  // "red" is not a hex colour, so the slot falls back to its key grey, while the valid outline
  // beside it is still read.
  ExpectColor(list[1].palette[GameGreys::Player], KeyColor(GameGreys::Player));
  ExpectColor(list[1].palette[GameGreys::Outline], Color::FromHex(0xAABBCC));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

TEST(CameraPaletteSwap, FollowsTheCameraAndFeedsBothPalettesToItsEffect) {
  World w(Frames());
  GameObject* cam = w.CreateObject("Main Camera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({3, -2, -100});
  auto* swap = w.CreateObject("Swap")->AddComponent<CameraPaletteSwap>();
  // Set after the component was created, so the effect can only get these colours if they are
  // copied to the material later, by the frame below.
  swap->paletteIn = TestPalettes()[1];
  swap->paletteOut = TestPalettes()[4];
  ASSERT_NE(swap->material(), nullptr) << "made when enabled";
  EXPECT_STREQ(swap->material()->shader.c_str(), CameraPaletteSwap::SHADER);
  w.Frame();
  // Only x and y are compared with the camera, which stands at z = -100.
  EXPECT_EQ(swap->transform().position().x, 3.0f);
  EXPECT_EQ(swap->transform().position().y, -2.0f);
  // Stops the test here if the array is short, since the loop indexes all six slots.
  ASSERT_EQ(swap->material()->colorArrayIn.size(), 6u);
  for (int s = 0; s < kKeyGreyCount; ++s) {
    ExpectColor(swap->material()->colorArrayIn[s], TestPalettes()[1].slots[s]);
    ExpectColor(swap->material()->colorArrayOut[s], TestPalettes()[4].slots[s]);
  }
}

}  // namespace
}  // namespace rr::test
