// The road from launch to the first fight through the real scenes at a fixed 1/60 s: the intro
// clip, the logo roll and what it waits for, the main menu's privacy dialog, consent, play
// rules, age reminder, options and language, and the small helpers of these screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "fight/MoveRegistry.h"
#include "online/AdManager.h"
#include "online/AuthManager.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/base/UrlOpener.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoWriter.h"
#include "progress/DataManager.h"
#include "progress/SaveFile.h"
#include "progress/SaveTestKit.h"
#include "ui/AgeReminder.h"
#include "ui/IntroRoll.h"
#include "ui/IntroVideo.h"
#include "ui/LinkTextHandler.h"
#include "ui/MapSceneKit.h"  // QueuedInput, SaveWith
#include "ui/ModalWindowPanel.h"
#include "ui/PopUp.h"
#include "ui/UI_LanguageSelector.h"
#include "ui/UI_MainMenu.h"
#include "ui/UI_OptionsMenu.h"

namespace rr::test {
namespace {

constexpr float kDt = 1.0f / 60;  // seconds

// Advertisements that never come up: the platform said it failed.
class FailedAds : public IAdProvider {
 public:
  void LoadRewardVideo(const std::string&, Action, Action) override {}
  void ShowRewardVideo() override {}
  Routine LoadAndShowRewardVideo(std::string, Action, Action onFailed) override {
    if (onFailed) onFailed();
    co_return;
  }
  bool IsInitialized() override { return false; }
  bool HasFailed() override { return true; }
};

class StartUp : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    _previousConfig = Paths::ConfigDir();
    Paths::SetConfigDir(dir.string());
    Settings::Reload();
    UrlOpener::SetOpener([this](const std::string& url) { opened.push_back(url); });
    app::RegisterGameScenes();
    RegisterGameMoves();
  }
  void TearDown() override {
    world.reset();
    UrlOpener::SetOpener({});
    MoveRegistry::Clear();
    Paths::SetConfigDir(_previousConfig);
    Settings::Reload();
    TempDataDir::TearDown();
  }

  /// A launch as the executable makes it: the kept-alive managers, then `scene`.
  void Launch(const std::string& scene, std::unique_ptr<IAdProvider> ads = nullptr, Localization* texts = nullptr) {
    WorldOptions o;
    o.fixedFrameTime = kDt;
    world.reset();  // the last run ends first (its save is written)
    world = std::make_unique<World>(o);
    if (texts) world->Register<Localization>(texts);
    world->SetInputSource(&input);
    AuthManager::AddTo(*world);
    AdManager::AddTo(*world);
    if (ads) world->Find<AdManager>()->adProvider = std::move(ads);
    ASSERT_TRUE(world->LoadSceneNow(scene));
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame();
  }
  void Seconds(float s) { Run(static_cast<int>(s / kDt + 0.5f)); }
  /// Runs until `scene` is active (at most `seconds`); the frames it took.
  int RunUntil(const std::string& scene, float seconds = 15) {
    int frames = 0;
    while (world->activeScene() != scene && frames < static_cast<int>(seconds / kDt)) {
      world->Frame();
      ++frames;
    }
    return frames;
  }
  void Press() {
    input.next.push_back({InputEvent::Kind::KeyDown, Key::Space, {}});
    world->Frame();
    input.next.push_back({InputEvent::Kind::KeyUp, Key::Space, {}});
    world->Frame();
  }
  /// Writes `save` as the player's save, the policy seen and accepted unless told otherwise.
  void WriteSave(PlayerData save, bool seen = true, bool accepted = true) {
    world.reset();  // a running game would write its own over it
    save._hasSeenPrivacyPolicy = seen;
    save._hasAcceptedPrivacyPolicy = accepted;
    ASSERT_TRUE(SaveFile::WriteFile(SaveFile::Path(), save));
  }
  /// Ends the running game (the scene's data manager writes the save) and reads the save back.
  PlayerData SaveAfterQuit() {
    world.reset();
    return SaveFile::ReadFile(SaveFile::Path());
  }
  template <class T>
  T* Get() {
    return world->FindObjectOfType<T>(true);
  }
  ModalWindowPanel* Dialog() { return Get<ModalWindowPanel>(); }
  bool DialogUp() { return Dialog() && Dialog()->gameObject().activeSelf(); }
  std::string DialogMessage() { return DialogUp() ? Dialog()->message().entry().key : ""; }
  const Application* App() { return world->Find<Application>(); }

  QueuedInput input;
  std::unique_ptr<World> world;
  std::vector<std::string> opened;

 private:
  std::string _previousConfig;
};

TEST_F(StartUp, ALaunchRunsFromTheIntroThroughTheRollToTheMenu) {
  Launch(IntroVideo::SCENE);
  // Our clip may not be there: a missing clip ends the scene at once, a playing one on a press.
  Run(2);
  if (world->activeScene() == IntroVideo::SCENE) Press();
  EXPECT_LE(RunUntil(IntroRoll::SCENE, 0.5f), 2);
  ASSERT_EQ(world->activeScene(), IntroRoll::SCENE);

  // The roll: the developer logo at 0.2 s, the publisher's at 0.7 s, the text at 1.2 s.
  auto* roll = Get<IntroRoll>();
  ASSERT_NE(roll, nullptr);
  struct Step {
    float at;
    bool developer, publisher, text;
  } steps[] = {{0.1f, false, false, false}, {0.3f, true, false, false}, {0.8f, true, true, false}, {1.25f, true, true, true}};
  float t = 0;
  for (const Step& s : steps) {
    Seconds(s.at - t);
    t = s.at;
    ASSERT_EQ(world->activeScene(), IntroRoll::SCENE) << s.at;
    ASSERT_TRUE(roll->developerLogo && roll->logoPublisher && roll->text) << s.at;
    EXPECT_EQ(roll->developerLogo->activeSelf(), s.developer) << s.at;
    EXPECT_EQ(roll->logoPublisher->activeSelf(), s.publisher) << s.at;
    EXPECT_EQ(roll->text->activeSelf(), s.text) << s.at;
  }
  EXPECT_NEAR(roll->developerLogo->transform().localEulerAngles().z, -360.0f * 1.25f / IntroRoll::SPIN_TIME, 2.0f)
      << "the developer logo turns once every 3 s";
  EXPECT_LE(RunUntil(UI_MainMenu::SCENE, 1.0f), 30) << "the menu a few checks after the roll";
  EXPECT_EQ(world->activeScene(), UI_MainMenu::SCENE);
}

// A clip of `seconds` at 30 pictures a second, small and grey, in the test's folder.
std::string WriteClip(const std::filesystem::path& folder, float seconds) {
  const std::string file = (folder / "intro.webm").string();
  std::string error;
  auto writer = VideoWriter::Create(file, 64, 36, 30, error);
  EXPECT_TRUE(writer) << error;
  if (!writer) return file;
  std::vector<uint32_t> picture(64 * 36, 0xff808080u);
  for (int i = 0; i < static_cast<int>(seconds * 30); ++i) EXPECT_TRUE(writer->Write(picture.data()));
  EXPECT_TRUE(writer->Finish());
  return file;
}

TEST_F(StartUp, TheIntroClipPlaysToItsEndUnlessAPressItsTimeOrAMissingFileEndsIt) {
  const std::string clip = WriteClip(dir, 1.0f);
  struct Case {
    std::string clip;
    bool press;         // a press 0.2 s (12 frames) in
    float maxSeconds;   // the longest the clip may take
    int first, last;    // the frames in which the scene may end
  } cases[] = {
      {clip, false, 6, 59, 62},                           // at the clip's end, 1 s in
      {clip, true, 6, 13, 14},                            // at the press
      {clip, false, 0.5f, 30, 32},                        // cut short
      {(dir / "missing.webm").string(), false, 6, 1, 2},  // at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip + (c.press ? " pressed" : ""));
    LogCapture log;
    Launch(IntroVideo::SCENE);
    Get<IntroVideo>()->player->clip = c.clip;  // before its first frame
    Get<IntroVideo>()->maxSeconds = c.maxSeconds;
    int frames = 0;
    while (world->activeScene() == IntroVideo::SCENE && frames < 120) {
      if (c.press && frames == 12) input.next.push_back({InputEvent::Kind::KeyDown, Key::Space, {}});
      if (frames == 6 && c.first > 6) {
        EXPECT_TRUE(Get<IntroVideo>()->player->hasPicture()) << "the clip shows";
      }
      world->Frame();
      ++frames;
    }
    EXPECT_GE(frames, c.first);
    EXPECT_LE(frames, c.last);
    EXPECT_EQ(world->activeScene(), IntroRoll::SCENE);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.clip == clip ? 0 : 1) << "the one warning of an unplayable clip";
  }
}

TEST_F(StartUp, APressHurriesTheRollButNotItsWait) {
  Localization texts{Localization::Deferred{}};
  Launch(IntroRoll::SCENE, nullptr, &texts);
  Run(3);
  Press();
  auto* roll = Get<IntroRoll>();
  EXPECT_TRUE(roll->text->activeSelf()) << "the whole roll at once";
  Seconds(2);
  EXPECT_EQ(world->activeScene(), IntroRoll::SCENE) << "still waiting for the texts";
  texts.Load(Paths::Asset("localization"));
  EXPECT_LE(RunUntil(UI_MainMenu::SCENE, 1.0f), 30);
  world.reset();  // before the texts it was given go
}

TEST_F(StartUp, TheIntroWaitsForTheTextsEvenWithAdvertisementsReady) {
  Localization texts{Localization::Deferred{}};
  Launch(IntroRoll::SCENE, nullptr, &texts);
  Seconds(5);
  ASSERT_TRUE(world->Find<AdManager>()->Initialized()) << "advertisements ready";
  EXPECT_EQ(world->activeScene(), IntroRoll::SCENE);
  EXPECT_FALSE(Get<IntroRoll>()->menuRequested()) << "the menu is not even loading";
  EXPECT_FALSE(DialogUp());
  texts.Load(Paths::Asset("localization"));
  EXPECT_LE(RunUntil(UI_MainMenu::SCENE, 1.0f), 30);
  EXPECT_EQ(world->activeScene(), UI_MainMenu::SCENE);
  world.reset();
}

TEST_F(StartUp, FailedAdvertisementsLeaveOnlyTheNetworkIssueDialogWhichQuits) {
  Launch(IntroRoll::SCENE, std::make_unique<FailedAds>());
  Seconds(2);
  ASSERT_TRUE(DialogUp());
  EXPECT_EQ(Dialog()->title().entry().key, "") << "no title";
  EXPECT_EQ(DialogMessage(), "Network Issue Message");
  EXPECT_EQ(Dialog()->confirmLabel().entry().key, "Quit Game");
  EXPECT_FALSE(Dialog()->declineButton->gameObject().activeSelf());
  EXPECT_FALSE(Dialog()->alternateButton->gameObject().activeSelf());
  Seconds(30);
  EXPECT_EQ(world->activeScene(), IntroRoll::SCENE) << "the dialog is the only way on";
  EXPECT_FALSE(App() && App()->quitRequested());
  Dialog()->Confirm();
  ASSERT_NE(App(), nullptr);
  EXPECT_TRUE(App()->quitRequested());
  EXPECT_EQ(App()->exitCode(), IntroRoll::NETWORK_QUIT_CODE);
}

TEST_F(StartUp, AFirstLaunchShowsThePrivacyDialogAndCancelQuitsUntilTheNextLaunch) {
  Launch(UI_MainMenu::SCENE);
  Run(1);
  EXPECT_EQ(DialogMessage(), "Privacy Policy 1") << "as soon as the player data is loaded";
  EXPECT_EQ(Dialog()->title().entry().key, "Privacy Policy Header");
  Dialog()->Confirm();  // "Next"
  Seconds(0.5f);
  EXPECT_EQ(DialogMessage(), "Privacy Policy 2 Android");
  EXPECT_EQ(Dialog()->confirmLabel().entry().key, "Previous");
  EXPECT_EQ(Dialog()->declineLabel().entry().key, "Accept");
  EXPECT_EQ(Dialog()->alternateLabel().entry().key, "Cancel");
  Dialog()->Confirm();  // "Previous"
  Seconds(0.5f);
  EXPECT_EQ(DialogMessage(), "Privacy Policy 1");
  Dialog()->Confirm();
  Seconds(0.5f);
  Dialog()->Alternate();  // "Cancel"
  ASSERT_NE(App(), nullptr);
  EXPECT_TRUE(App()->quitRequested());
  EXPECT_EQ(App()->exitCode(), 0);
  EXPECT_FALSE(SaveAfterQuit().HasSeenPrivacyPolicy());

  // The next launch asks again; "Accept" on page 2 ends the asking.
  Launch(UI_MainMenu::SCENE);
  Run(1);
  EXPECT_EQ(DialogMessage(), "Privacy Policy 1");
  Dialog()->Confirm();
  Seconds(0.5f);
  Dialog()->Decline();  // "Accept"
  Seconds(0.5f);
  EXPECT_FALSE(DialogUp());
  EXPECT_FALSE(App() && App()->quitRequested());
  EXPECT_TRUE(SaveAfterQuit().HasSeenPrivacyPolicy());
  Launch(UI_MainMenu::SCENE);
  Run(2);
  EXPECT_FALSE(DialogUp());
}

TEST_F(StartUp, PlayLeadsToTheTutorialUntilLevel1IsCompletedThenToTheMap) {
  struct Case {
    std::vector<int32_t> completed;
    const char* scene;
    bool byEnter;  // the Enter key instead of the button
  } cases[] = {
      {{}, "m_Level_What", false},         // a new player
      {{0}, "m_Level_What", true},         // the tutorial done, level 1 not yet
      {{0, 1}, "m_MissionSelect", false},  // level 1 completed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    WriteSave(SaveWith(c.completed));
    Launch(UI_MainMenu::SCENE);
    Run(3);
    auto* menu = Get<UI_MainMenu>();
    ASSERT_TRUE(menu->ready());
    EXPECT_TRUE(menu->privacyPolicyToggle->isOn());
    EXPECT_TRUE(world->Find<AuthManager>()->Initialized());
    if (c.byEnter) input.next.push_back({InputEvent::Kind::KeyDown, Key::Enter, {}});
    else world->FindObject("Play")->GetComponent<Button>()->Press();
    EXPECT_LE(RunUntil(c.scene, 2.0f), 30) << "after the scene manager's fade";
    EXPECT_EQ(world->activeScene(), c.scene);
    world.reset();
  }
}

TEST_F(StartUp, PlayWithoutConsentAsksForIt) {
  WriteSave(SaveWith({}), /*seen=*/true, /*accepted=*/false);
  Launch(UI_MainMenu::SCENE);
  Run(3);
  auto* menu = Get<UI_MainMenu>();
  EXPECT_FALSE(menu->privacyPolicyToggle->isOn());
  EXPECT_FALSE(world->Find<AuthManager>()->gameObject().activeSelf()) << "no sign-in without consent";
  menu->Level1OrMissionSelect();
  EXPECT_EQ(DialogMessage(), "Must Accept Policy");
  Dialog()->Confirm();  // "Accept": the toggle goes on, and with it the sign-in
  EXPECT_TRUE(menu->privacyPolicyToggle->isOn());
  EXPECT_TRUE(world->Find<DataManager>()->HasAcceptedPrivacyPolicy());
  EXPECT_TRUE(world->Find<AuthManager>()->gameObject().activeSelf());
  Seconds(0.5f);
  menu->Level1OrMissionSelect();
  EXPECT_LE(RunUntil("m_Level_What", 2.0f), 30);

  // "Reject" stores the refusal and quits.
  WriteSave(SaveWith({}), true, false);
  Launch(UI_MainMenu::SCENE);
  Run(3);
  Get<UI_MainMenu>()->Level1OrMissionSelect();
  Dialog()->Decline();
  EXPECT_TRUE(App() && App()->quitRequested());
  EXPECT_FALSE(SaveAfterQuit().HasAcceptedPrivacyPolicy());
}

TEST_F(StartUp, ALanguageChoiceChangesTheTextsOnScreenAndIsSaved) {
  WriteSave(SaveWith({}));  // in English
  Launch(UI_MainMenu::SCENE);
  Run(3);
  auto* play = world->FindObject("Play");
  ASSERT_NE(play, nullptr);
  Text* label = play->GetComponentInChildren<Text>();
  EXPECT_EQ(label->text(), "Play");
  auto* dropdown = Get<UI_LanguageSelector>()->dropdown.get();
  EXPECT_EQ(dropdown->options, (std::vector<std::string>{"简体中文", "English"})) << "each by its own name";
  EXPECT_EQ(dropdown->value(), 1);
  dropdown->SetValue(0);
  EXPECT_EQ(label->text(), world->Service<Localization>().Get("UI Text", "Play"));
  EXPECT_NE(label->text(), "Play");
  EXPECT_EQ(Get<UI_MainMenu>()->privacyPolicyLabel->text().rfind("我已详细阅读并同意", 0), 0u) << "the consent sentence too";
  EXPECT_EQ(dropdown->options, (std::vector<std::string>{"简体中文", "English"}));

  // The fight that follows speaks it too: its pause screen's title is "暂停", not "Paused".
  Get<UI_MainMenu>()->Level1OrMissionSelect();
  ASSERT_LE(RunUntil("m_Level_What", 2.0f), 30);
  Run(2);
  const std::string paused = world->Service<Localization>().Get("UI Text", "Paused");
  EXPECT_NE(paused, "Paused");
  int chinese = 0, english = 0;
  for (Text* t : world->FindObjectsOfType<Text>(true)) {
    chinese += t->text() == paused;
    english += t->text() == "Paused";
  }
  EXPECT_EQ(chinese, 1);
  EXPECT_EQ(english, 0);
  EXPECT_EQ(SaveAfterQuit().GetLanguage(), "zh-CN");
}

TEST_F(StartUp, TheConsentSentenceLinksTheAgreementPagesAndItsLinksOpenThem) {
  WriteSave(SaveWith({}));
  Settings::SetString("userAgreementUrl", "");  // set empty: named without a link
  Launch(UI_MainMenu::SCENE);
  Run(3);
  auto* menu = Get<UI_MainMenu>();
  EXPECT_EQ(menu->privacyPolicyLabel->text(),
            "I have read and agree to the <link=\"https://rimrider.org/privacy\"><u><color=#999999>"
            "privacy-protection agreement</color></u></link> and the game user agreement.");
  auto* links = menu->privacyPolicyLabel->gameObject().GetComponent<LinkTextHandler>();
  ASSERT_NE(links, nullptr);
  for (const char* id : {"https://rimrider.org/privacy", "ftp://x", "javascript:alert(1)", "somewhere"}) links->OpenLink(id);
  EXPECT_EQ(opened, std::vector<std::string>{"https://rimrider.org/privacy"});
}

TEST_F(StartUp, TheAgeReminderPagesAndTheOptionsPage) {
  WriteSave(SaveWith({}));
  Launch(UI_MainMenu::SCENE);
  Run(3);
  Get<AgeReminder>()->button->Press();
  EXPECT_EQ(DialogMessage(), "Age Reminder 1");
  Dialog()->Confirm();  // "Next"
  Seconds(0.5f);
  EXPECT_EQ(DialogMessage(), "Age Reminder 2");
  EXPECT_EQ(Dialog()->alternateLabel().entry().key, "Continue");
  Dialog()->Confirm();  // "Previous"
  Seconds(0.5f);
  EXPECT_EQ(DialogMessage(), "Age Reminder 1");
  Dialog()->Confirm();
  Seconds(0.5f);
  Dialog()->Alternate();  // "Continue"
  Seconds(0.5f);
  EXPECT_FALSE(DialogUp());

  auto* menu = Get<UI_MainMenu>();
  world->FindObject("Options")->GetComponent<Button>()->Press();
  EXPECT_TRUE(menu->optionsMenu->IsOpen());
  EXPECT_FALSE(menu->mainMenu->activeSelf());
  menu->optionsMenu->Close();  // its own Back
  Run(1);
  EXPECT_TRUE(menu->mainMenu->activeSelf());
}

TEST_F(StartUp, APopUpDimsTheSceneUntilAClickAnywhere) {
  WriteSave(SaveWith({}));
  Launch(UI_MainMenu::SCENE);
  Run(3);
  auto* popUp = Get<PopUp>();
  ASSERT_NE(popUp, nullptr);
  popUp->SetText("Unlock Popup");
  popUp->gameObject().SetActive(true);
  Seconds(0.5f);
  EXPECT_EQ(popUp->text->text(), "A new module is unlocked! Open the loadout to take a look.");
  ASSERT_TRUE(popUp->fade);
  EXPECT_TRUE(popUp->fade->activeSelf());
  EXPECT_NEAR(popUp->fade->GetComponent<Image>()->color.a, PopUp::FADE_ALPHA, 1e-4f);
  input.next.push_back({InputEvent::Kind::PointerDown, Key::Space, {100, 100}});
  Run(1);
  EXPECT_FALSE(popUp->gameObject().activeSelf());
  EXPECT_FALSE(popUp->fade->activeSelf());
}

}  // namespace
}  // namespace rr::test
