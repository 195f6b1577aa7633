// The module swap screen in the real map scene, stepped at 1/60 s and clicked through the
// pointer: the equipped module's tab, the page states, equipping (and the question when that
// ends a rental), renting at the video placements "146" and "147", the tutorial a module never
// chosen opens first, the module tutorial's guidance, and the map's rental tracker.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "online/AdManager.h"
#include "online/IAdProvider.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VideoImage.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoWriter.h"
#include "progress/RentalTracker.h"
#include "ui/FlexibleGridLayout.h"
#include "ui/MapSceneKit.h"
#include "ui/ModalWindowPanel.h"
#include "ui/TabButton.h"
#include "ui/TabGroup.h"
#include "ui/UI_ModulePage.h"
#include "ui/UI_ModuleSwapScreen.h"

namespace rr::test {
namespace {

// Levels 0 to 2 and the module tutorial's node 81.
constexpr const char* kMap = R"({
  "nodes": [
    {"level": 0, "position": [-4, 0], "next": [1]}, {"level": 1, "position": [0, 0], "next": [2]},
    {"level": 2, "position": [4, 0], "next": [81]}, {"level": 81, "position": [8, 0]}],
  "moduleTutorials": [81]
})";

/// Rewarded videos that are watched (or, with `fail`, never shown), each placement noted.
struct RecordingAds : IAdProvider {
  std::vector<std::string>* placements = nullptr;
  bool* fail = nullptr;
  void LoadRewardVideo(const std::string&, Action, Action) override {}
  void ShowRewardVideo() override {}
  Routine LoadAndShowRewardVideo(std::string placementId, Action complete, Action failed) override {
    placements->push_back(placementId);
    if (*fail) {
      if (failed) failed();
    } else if (complete) {
      complete();
    }
    co_return;
  }
  bool IsInitialized() override { return true; }
  bool HasFailed() override { return false; }
};

using Kind = UI_ModuleSwapScreen::ModuleType;

class ModuleSwap : public MapSceneKit {
 protected:
  void BeforeBuild(World& w) override {
    AdManager::AddTo(w);
    auto ads = std::make_unique<RecordingAds>();
    ads->placements = &placements;
    ads->fail = &failVideos;
    w.Find<AdManager>()->adProvider = std::move(ads);
  }
  /// A player who has won the tutorial and levels 1 and 2 (three levels complete), standing on `at`.
  void StartOn(int32_t at, const std::function<void(PlayerData&)>& change = {}) {
    world.reset();  // one World at a time
    PlayerData save = SaveWith({0, 1, 2}, {81}, at);
    save.UnlockMovement(PlayerMovementType::Dash);
    save.UnlockAttack(PlayerAttackType::Reload);
    save.HasSeenModuleTutorial();
    if (change) change(save);
    Start(kMap, save, 5);
  }
  /// The loadout's swap button of `kind`, then the screen settles.
  void Open(Kind kind) {
    screen()->MapClose();
    screen()->LoadoutOpen();
    Seconds(0.5f);
    Click(screen()->screenLoadoutButtons->FindChild(kind == Kind::Attack ? "SwapAttack" : "SwapMove"));
    Seconds(0.5f);
  }
  /// A press and a release over the middle of an interface element.
  void Click(GameObject* g) {
    ASSERT_NE(g, nullptr);
    auto* rt = g->GetComponent<RectTransform>();
    const Vector2 at = rt->localToScreen()(rt->rect().center());
    Move(at);
    Run(1);
    Press(at);
    Run(1);
    Release(at);
    Run(2);
  }
  void ClickTab(int index) { Click(&tabs()->_tabButtons[static_cast<size_t>(index)]->gameObject()); }
  void ClickButton(const Ref<Button>& b) {
    ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name() << " is not on the page";
    Click(&b->gameObject());
  }

  UI_ModuleSwapScreen* swap() { return world->FindObjectOfType<UI_ModuleSwapScreen>(true); }
  TabGroup* tabs() { return swap()->_tabGroup.get(); }
  UI_ModulePage* page() { return swap()->_page.get(); }
  ModalWindowPanel* dialog() { return screen()->modalWindowPanel.get(); }
  std::string PageModule() {
    const ModulePageInfo* p = page()->GetCurrentModulePageInfo();
    return p->attackType != PlayerAttackType::Unimplemented ? std::string(ToString(p->attackType))
                                                            : std::string(ToString(p->movementType));
  }
  static bool Shown(const Ref<Button>& b) { return b->gameObject().activeSelf(); }
  static bool Shown(const Ref<GameObject>& g) { return g->activeSelf(); }

  std::vector<std::string> placements;
  bool failVideos = false;
};

TEST_F(ModuleSwap, TheEquippedModulesTabIsSelectedAndEquippingChangesTheLoadout) {
  struct Case {
    Kind kind;
    std::function<void(PlayerData&)> equip;
    int tab;
    const char* module;
  };
  for (const Case& c : std::vector<Case>{
           {Kind::Attack, [](PlayerData& d) { d.SetAttack(PlayerAttackType::Reload); }, 6, "Reload"},
           {Kind::Move, [](PlayerData& d) { d.SetMove(PlayerMovementType::Dash); }, 1, "Dash"},
           {Kind::Move, [](PlayerData& d) { d.RentMovement(PlayerMovementType::Reverse, 3); }, 3, "Reverse"}}) {
    SCOPED_TRACE(c.module);
    StartOn(2, c.equip);
    Open(c.kind);
    EXPECT_EQ(screen()->currentScreen, ScreenType::ModuleSwap);
    EXPECT_EQ(tabs()->_tabButtons.size(), c.kind == Kind::Attack ? 7u : 5u);
    EXPECT_EQ(tabs()->selectedIndex(), c.tab);
    EXPECT_EQ(PageModule(), c.module);
  }
  // Dash, owned and chosen before, equipped from its page; the Classic page then says "Owned".
  StartOn(2, [](PlayerData& d) { d.SelectedMovement(PlayerMovementType::Dash); });
  Open(Kind::Move);
  EXPECT_TRUE(Shown(page()->equippedText));
  EXPECT_FALSE(page()->swapButton->interactable) << "Classic is already on";
  ClickTab(1);
  ASSERT_EQ(PageModule(), "Dash");
  EXPECT_TRUE(Shown(page()->unlockedText));
  EXPECT_TRUE(page()->swapButton->interactable);
  ClickButton(page()->swapButton);
  EXPECT_EQ(data()->GetAbilityType(), PlayerMovementType::Dash);
  EXPECT_TRUE(Shown(page()->equippedText));
  EXPECT_FALSE(Shown(page()->unlockedText));
  EXPECT_FALSE(page()->swapButton->interactable);
  ClickTab(0);
  EXPECT_TRUE(Shown(page()->unlockedText));
  Key(Key::Right);
  Key(Key::Right);
  EXPECT_EQ(PageModule(), "Ghost") << "the arrow keys step through the tabs";
  Key(Key::Left);
  EXPECT_EQ(PageModule(), "Dash");
  Click(screen()->moduleSwapScreen->gameObject().FindChild("Back"));
  EXPECT_EQ(screen()->currentScreen, ScreenType::LoadoutInfo);
  EXPECT_EQ(screen()->moveName->text(), "Dash") << "the loadout shows it";
}

TEST_F(ModuleSwap, EachPageShowsItsStateAndTheButtonsThatFit) {
  StartOn(2, [](PlayerData& d) { d.SelectedMovement(PlayerMovementType::Dash); });
  Open(Kind::Move);
  struct Case {
    int tab;
    const char* module;
    bool rent, unlock, swapAndTutorial;
    Ref<GameObject> UI_ModulePage::*caption;
    const char* count;  // the levels-needed text of a locked page
  };
  for (const Case& c : std::vector<Case>{{2, "Ghost", true, false, false, &UI_ModulePage::lockedText, "3/4"},
                                         {4, "Triple", true, false, false, &UI_ModulePage::lockedText, nullptr},
                                         {1, "Dash", false, false, true, &UI_ModulePage::unlockedText, nullptr},
                                         {0, "Classic", false, false, true, &UI_ModulePage::equippedText, nullptr}}) {
    SCOPED_TRACE(c.module);
    ClickTab(c.tab);
    ASSERT_EQ(PageModule(), c.module);
    EXPECT_EQ(Shown(page()->rentButton), c.rent);
    EXPECT_EQ(Shown(page()->lockedButton), c.rent);
    EXPECT_EQ(Shown(page()->unlockButton), c.unlock);
    EXPECT_EQ(Shown(page()->swapButton), c.swapAndTutorial);
    EXPECT_EQ(Shown(page()->tutorialButton), c.swapAndTutorial);
    EXPECT_EQ(page()->buttonGrid->maintainAspectRatio, c.swapAndTutorial);
    for (auto caption : {&UI_ModulePage::lockedText, &UI_ModulePage::availableText, &UI_ModulePage::unlockedText,
                         &UI_ModulePage::equippedText})
      EXPECT_EQ(Shown(page()->*caption), caption == c.caption);
    GameObject* holder = page()->lockedText->children()[1];
    if (c.count) {
      ASSERT_EQ(holder->children().size(), 1u);
      EXPECT_EQ(holder->children()[0]->GetComponent<Text>()->text(), c.count) << "3 levels done, Ghost needs 4";
    }
    if (c.rent) {
      EXPECT_EQ(page()->rentLabel->text(), "Rent");
    }
  }
  // An owned module never chosen: only "try it", under "new".
  StartOn(2);
  Open(Kind::Move);
  ClickTab(1);
  EXPECT_TRUE(Shown(page()->unlockButton));
  EXPECT_TRUE(Shown(page()->availableText));
  EXPECT_FALSE(Shown(page()->swapButton));
  EXPECT_FALSE(Shown(page()->rentButton));
}

TEST_F(ModuleSwap, RentingTakesTheVideoOf146AndTheModuleForFiveFights) {
  StartOn(2, [](PlayerData& d) { d.SelectedMovement(PlayerMovementType::Ghost); });  // tried before, not owned
  Open(Kind::Move);
  ClickTab(2);
  failVideos = true;
  ClickButton(page()->rentButton);
  EXPECT_EQ(placements, std::vector<std::string>{"146"});
  EXPECT_FALSE(data()->IsRenting()) << "a video not watched changes nothing";
  failVideos = false;
  ClickButton(page()->rentButton);
  EXPECT_EQ(placements, (std::vector<std::string>{"146", "146"}));
  EXPECT_TRUE(data()->IsRenting());
  EXPECT_EQ(data()->GetRentalCount(), 5);
  EXPECT_EQ(data()->GetRentalType(), UI_ModuleSwapScreen::RENTED_MOVEMENT);
  EXPECT_EQ(data()->GetAbilityType(), PlayerMovementType::Ghost);
  EXPECT_EQ(page()->rentLabel->text(), "Renting 5/5");
  EXPECT_FALSE(page()->rentButton->interactable);
  EXPECT_EQ(screen()->currentScreen, ScreenType::ModuleSwap) << "a module tried before opens no tutorial";
  // Back on the map the tracker counts the rented fights.
  screen()->Back();
  screen()->Back();
  Seconds(1);
  auto* tracker = screen()->rentalTracker->GetComponent<RentalTracker>();
  EXPECT_TRUE(tracker->RentalIsActive());
  EXPECT_EQ(tracker->textObj->text(), "5");
  data()->ReduceRentCount();
  Run(1);
  EXPECT_EQ(tracker->textObj->text(), "4");
  data()->RemoveRental();
  Run(1);
  EXPECT_FALSE(tracker->RentalIsActive());
  EXPECT_FALSE(tracker->textObj->gameObject().activeSelf());
}

TEST_F(ModuleSwap, RentingAModuleNeverChosenPlaysItsTutorialFirst) {
  StartOn(2);
  Open(Kind::Attack);
  ClickTab(2);
  ASSERT_EQ(PageModule(), "EnergyLaser");
  ClickButton(page()->rentButton);
  EXPECT_EQ(placements, std::vector<std::string>{"146"});
  EXPECT_TRUE(data()->IsRenting());
  EXPECT_EQ(data()->GetRentalCount(), 5);
  EXPECT_EQ(data()->GetAttackType(), PlayerAttackType::EnergyLaser);
  EXPECT_EQ(data()->GetLastLevelAttemptedIndex(true), 101) << "the laser's tutorial";
  EXPECT_EQ(data()->GetLastLevelAttemptedIndex(false), 101);
  EXPECT_TRUE(data()->GetFirstTime());
}

TEST_F(ModuleSwap, ATutorialTheLevelTableLacksIsSkippedAndTheModuleTakenAllTheSame) {
  StartOn(2);
  swap()->moveModulePageInfo[4].tutorialSceneId = 999;  // Triple's tutorial, not a level of the table
  LogCapture log;
  Open(Kind::Move);
  ClickTab(4);
  ClickButton(page()->rentButton);
  EXPECT_TRUE(data()->IsRenting());
  EXPECT_EQ(data()->GetAbilityType(), PlayerMovementType::Triple);
  EXPECT_EQ(data()->GetLastLevelAttemptedIndex(true), 2) << "no tutorial to go to";
  EXPECT_FALSE(data()->GetFirstTime());
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      "Module swap screen: the tutorial level 999 of Triple Movement is not in the level table; no tutorial"));
  EXPECT_EQ(page()->rentLabel->text(), "Renting 5/5");
  EXPECT_EQ(screen()->currentScreen, ScreenType::ModuleSwap);
}

TEST_F(ModuleSwap, RentingWhileAnotherRentalRunsAsksAndReturnsTheOtherKindToClassic) {
  StartOn(2, [](PlayerData& d) {
    d.RentAttack(PlayerAttackType::EnergyLaser, 3);
    d.SelectedMovement(PlayerMovementType::Dash);
    d.SelectedMovement(PlayerMovementType::Ghost);
  });
  Open(Kind::Move);
  // Equipping a movement while an attack is rented asks nothing.
  ClickTab(1);
  ClickButton(page()->swapButton);
  EXPECT_FALSE(screen()->DialogShown());
  EXPECT_EQ(data()->GetAbilityType(), PlayerMovementType::Dash);
  ClickTab(2);
  ClickButton(page()->rentButton);
  ASSERT_TRUE(screen()->DialogShown());
  EXPECT_EQ(dialog()->message().entry().key, "Rent Swap Notification");
  EXPECT_TRUE(placements.empty()) << "asked before any video";
  Seconds(0.5f);
  dialog()->Confirm();
  EXPECT_EQ(placements, std::vector<std::string>{"147"});
  EXPECT_EQ(data()->GetAttackType(), PlayerAttackType::Classic) << "the rented laser goes back";
  EXPECT_EQ(data()->GetAbilityType(), PlayerMovementType::Ghost);
  EXPECT_EQ(data()->GetRentalType(), UI_ModuleSwapScreen::RENTED_MOVEMENT);
  EXPECT_EQ(data()->GetRentalCount(), 5);
  // Equipping another movement now ends the rental, once the player says yes.
  Seconds(0.5f);
  ClickTab(1);
  ClickButton(page()->swapButton);
  ASSERT_TRUE(screen()->DialogShown());
  EXPECT_EQ(dialog()->message().entry().key, "Rent To Swap Dialog Text");
  EXPECT_EQ(data()->GetAbilityType(), PlayerMovementType::Ghost) << "not before the answer";
  Seconds(0.5f);
  dialog()->Confirm();
  EXPECT_EQ(data()->GetAbilityType(), PlayerMovementType::Dash);
  EXPECT_FALSE(data()->IsRenting());
  EXPECT_EQ(data()->GetRentalCount(), 5) << "ending a rental keeps its count";
}

TEST_F(ModuleSwap, TheModuleTutorialHighlightsDashAndExplainsRentingOnce) {
  StartOn(81, [](PlayerData& d) { d.hasSeenModuleTutorial = false; });
  Seconds(0.5f);
  if (screen()->DialogShown()) dialog()->Confirm();  // "Unlock Popup" on arriving
  Seconds(0.5f);
  Open(Kind::Move);
  GameObject* dash = &tabs()->_tabButtons[1]->gameObject();
  EXPECT_EQ(screen()->currentlyHighlighted.get(), dash);
  ClickTab(1);
  EXPECT_FALSE(screen()->isHighlighting);
  ASSERT_TRUE(screen()->DialogShown());
  EXPECT_EQ(dialog()->message().entry().key, "Unlock Module Tutorial");
  Seconds(0.5f);
  dialog()->Confirm();
  EXPECT_EQ(dialog()->message().entry().key, "Rent Module Tutorial");
  EXPECT_FALSE(data()->GetHasSeenModuleTutorial());
  Seconds(0.5f);
  dialog()->Confirm();
  EXPECT_TRUE(data()->GetHasSeenModuleTutorial());
}

TEST_F(ModuleSwap, OurMapsTutorialNodesLeadToTheSwapScreensGuidanceOnce) {
  auto ourMap = Files::ReadText(Paths::Asset(MapData::ASSET));
  ASSERT_TRUE(ourMap);
  // Just back from level 2: the map guides to level 3, and node 81 is open beside it.
  Start(*ourMap, SaveWith({0, 1, 2}, {}, 2), 5);
  Seconds(0.5f);
  ASSERT_EQ(NodeOf(81)->Status(), LevelStatus::Uncompleted) << "level 2 opens it";
  EXPECT_FALSE(screen()->DialogShown());
  Tap(NodeOf(81)->transform().position());
  Seconds(3);
  ASSERT_EQ(cursor()->currentLevel(), NodeOf(81));
  ASSERT_TRUE(screen()->DialogShown());
  EXPECT_EQ(dialog()->message().entry().key, "Unlock Popup");
  EXPECT_TRUE(screen()->openLoadout->activeSelf());
  dialog()->Confirm();
  EXPECT_EQ(screen()->currentlyHighlighted.get(), screen()->openLoadout.get());
  Seconds(0.5f);
  Click(screen()->openLoadout.get());
  Seconds(0.5f);
  ASSERT_EQ(screen()->currentScreen, ScreenType::LoadoutInfo);
  EXPECT_EQ(screen()->currentlyHighlighted.get(), screen()->swapMoveButton.get());
  Click(screen()->swapMoveButton.get());
  Seconds(0.5f);
  EXPECT_EQ(screen()->currentlyHighlighted.get(), &tabs()->_tabButtons[1]->gameObject()) << "Dash's tab";
  ClickTab(1);
  Seconds(0.5f);
  dialog()->Confirm();  // "Unlock Module Tutorial"
  Seconds(0.5f);
  dialog()->Confirm();  // "Rent Module Tutorial"
  EXPECT_TRUE(data()->GetHasSeenModuleTutorial());

  Restart(5);  // the next visit, on the save the last one wrote, with level 3 won since
  data()->SetLevelTime(3, 100);
  Restart(5);
  Seconds(0.5f);
  EXPECT_FALSE(screen()->DialogShown()) << "node 81 again";
  ASSERT_EQ(NodeOf(82)->Status(), LevelStatus::Uncompleted) << "level 3 opens it";
  Tap(NodeOf(82)->transform().position());
  Seconds(4);
  ASSERT_EQ(cursor()->currentLevel(), NodeOf(82));
  EXPECT_FALSE(screen()->DialogShown()) << "seen once for all three nodes";
}

TEST_F(ModuleSwap, APageLoopsItsSampleClipAndAClipThatIsMissingWarnsOnce) {
  // A half-second clip of our own for the Dash page; Classic's clip is not there.
  const std::filesystem::path clip = std::filesystem::temp_directory_path() / ("rimrider_swap_sample_" + std::to_string(::getpid()) + ".webm");
  {
    std::string error;
    auto writer = VideoWriter::Create(clip.string(), 32, 18, 30, error);
    ASSERT_TRUE(writer) << error;
    std::vector<uint32_t> picture(32 * 18, 0xFFCC3322u);
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(writer->Write(picture.data()));
    ASSERT_TRUE(writer->Finish());
  }
  StartOn(2, [](PlayerData& d) { d.SelectedMovement(PlayerMovementType::Dash); });
  swap()->moveModulePageInfo[0].sampleVideo = "video/no_such_clip.webm";
  swap()->moveModulePageInfo[1].sampleVideo = clip.string();
  LogCapture log;
  Open(Kind::Move);
  Seconds(1);
  VideoPlayer* player = page()->videoPlayer.get();
  EXPECT_FALSE(player->hasPicture());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Cannot play video " + Paths::Asset("video/no_such_clip.webm") +
                                             ": No such file or directory"));
  ClickTab(1);
  Seconds(1.5f);  // three times the clip
  EXPECT_TRUE(player->hasPicture());
  EXPECT_TRUE(player->isPlaying()) << "it loops";
  EXPECT_GT(player->time(), 1.0);
  EXPECT_FALSE(player->drawInWorld) << "the page's image shows it";
  EXPECT_EQ(player->gameObject().GetComponent<VideoImage>()->player.get(), player);
  ClickTab(0);
  ClickTab(1);
  EXPECT_LT(player->time(), 0.1) << "a page shown again starts its clip over";
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "the missing clip once more for its page shown again";
  std::filesystem::remove(clip);
}

TEST(FlexibleGridLayout, FitsItsCellsToTheRectangle) {
  World w;
  GameObject* g = w.CreateObject("Grid");
  g->AddComponent<RectTransform>()->sizeDelta = {600, 300};
  auto* grid = g->AddComponent<FlexibleGridLayout>();
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(w.CreateObject("Cell", g)->AddComponent<RectTransform>());
  const Rect rect{{-300, -150}, {600, 300}};
  struct Case {
    FlexibleGridLayout::FitType fit;
    int32_t rows, columns;
    Vector2 cell;
  };
  for (const Case& c : std::vector<Case>{{FlexibleGridLayout::FitType::Uniform, 3, 3, {200, 100}},
                                         {FlexibleGridLayout::FitType::FixedColumns, 3, 2, {300, 100}},
                                         {FlexibleGridLayout::FitType::FixedRows, 1, 5, {120, 300}}}) {
    grid->fitType = c.fit;
    grid->rows = c.fit == FlexibleGridLayout::FitType::FixedRows ? 1 : 0;
    grid->columns = c.fit == FlexibleGridLayout::FitType::FixedColumns ? 2 : 0;
    grid->ApplyLayout(rect);
    EXPECT_EQ(grid->rows, c.rows);
    EXPECT_EQ(grid->columns, c.columns);
    EXPECT_EQ(grid->cellSize.x, c.cell.x);
    EXPECT_EQ(grid->cellSize.y, c.cell.y);
  }
  // Two square buttons spread to the ends of a row, and the authored spacing back afterwards.
  for (int i = 2; i < 5; ++i) cells[static_cast<size_t>(i)]->gameObject().SetActive(false);
  grid->fitType = FlexibleGridLayout::FitType::FixedRows;
  grid->rows = 1;
  grid->spacing = {20, 0};
  grid->maintainAspectRatio = true;
  grid->ApplyLayout(rect);
  EXPECT_EQ(grid->cellSize.x, 300);
  EXPECT_EQ(cells[1]->sizeDelta.x, 300);
  EXPECT_EQ(cells[1]->anchoredPosition.x - cells[0]->anchoredPosition.x, 300) << "0 and 600 - 300";
  grid->maintainAspectRatio = false;
  grid->ApplyLayout(rect);
  EXPECT_EQ(grid->spacing.x, 20);
  EXPECT_EQ(grid->cellSize.x, 290) << "(600 - 20) / 2";
}

}  // namespace
}  // namespace rr::test
