// The pause screen over a real fight and over the real map, stepped at 1/60 s: its opening and
// closing fades, the owner's pause and resume at their moments, the one-second guard, the keys,
// a lost focus, the volume sliders and the agreement links.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fight/FightSceneKit.h"
#include "platform/base/Settings.h"
#include "platform/base/UrlOpener.h"
#include "platform/core/Time.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/MapSceneKit.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UI_PauseButton.h"
#include "ui/UI_PauseScreen.h"
#include "ui/UI_Slider.h"

namespace rr::test {
namespace {

using State = UI_PauseScreen::State;
constexpr int kFadeFrames = 6;  // 0.1 s at 1/60 s: the fade ends in the sixth frame after it starts

class PauseInFight : public FightTest {
 protected:
  void Begin() {
    Phase(0, "[]");
    Start(3);
    world->SetInputSource(&input);
    UntilStarted();
  }
  void Press(Key k) {
    input.next.push_back({InputEvent::Kind::KeyDown, k, {}});
    Run(1);
    input.next.push_back({InputEvent::Kind::KeyUp, k, {}});
  }
  void LoseFocus() {
    input.next.push_back({InputEvent::Kind::FocusLost, Key::Space, {}});
    Run(1);
  }
  UI_PauseScreen* pause() { return world->Find<UI_PauseScreen>(); }
  QueuedInput input;
};

TEST_F(PauseInFight, TheOwnerPausesAtTheOpeningAndResumesAfterTheClosingFade) {
  Begin();
  Press(Key::P);
  // Opening: the fight is paused at once, the clock still runs and the screen takes no input.
  EXPECT_EQ(pause()->state(), State::Opening);
  EXPECT_EQ(gm()->gameState, GameState::Paused);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Tweens::IsTweening(UI_PauseScreen::OPENING_ID));
  EXPECT_FALSE(pause()->pauseScreen->interactable);
  Run(kFadeFrames);
  // Open: frozen, taking input.
  EXPECT_EQ(pause()->state(), State::Open);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(pause()->pauseScreen->alpha, 1.0f);
  EXPECT_TRUE(pause()->pauseScreen->interactable);

  Press(Key::Escape);
  // Closing: the clock runs again at once, the fight stays paused until the fade ends.
  EXPECT_EQ(pause()->state(), State::Closing);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(gm()->gameState, GameState::Paused);
  Run(kFadeFrames);
  EXPECT_EQ(pause()->state(), State::Closed);
  EXPECT_EQ(gm()->gameState, GameState::Active);
  EXPECT_FLOAT_EQ(pause()->pauseScreen->alpha, 0.0f);
  EXPECT_FALSE(pause()->pauseScreen->interactable);
}

TEST_F(PauseInFight, ASecondPressWithinASecondOnlyRefreshesTheSliders) {
  Begin();
  pause()->OpenPause();
  Run(kFadeFrames);
  pause()->ClosePause();
  Run(kFadeFrames + 1);
  ASSERT_EQ(pause()->state(), State::Closed);
  data()->playerData()->musicVolume = 0.4f;
  data()->playerData()->sfxVolume = 0.6f;

  pause()->OpenPause();  // 0.2 s after the first opening
  EXPECT_EQ(pause()->state(), State::Closed);
  EXPECT_EQ(gm()->gameState, GameState::Active) << "the owner is not paused again";
  EXPECT_FALSE(Tweens::IsTweening(UI_PauseScreen::OPENING_ID));
  EXPECT_FLOAT_EQ(pause()->musicSlider->value(), 2.0f);
  EXPECT_FLOAT_EQ(pause()->sfxSlider->value(), 3.0f);

  Run(60);  // a second of real time since the first opening has passed
  pause()->OpenPause();
  EXPECT_EQ(pause()->state(), State::Opening);
}

TEST_F(PauseInFight, ClosingDuringTheClosingFadeIsIgnored) {
  Begin();
  pause()->OpenPause();
  Run(kFadeFrames);
  pause()->ClosePause();
  Run(3);
  pause()->ClosePause();
  EXPECT_EQ(pause()->state(), State::Closing);
  Run(kFadeFrames - 3);
  EXPECT_EQ(pause()->state(), State::Closed) << "the first fade ends on time, not restarted";
  EXPECT_EQ(gm()->gameState, GameState::Active);
}

TEST_F(PauseInFight, ClosingDuringTheOpeningFadeNeverFreezesTheGame) {
  Begin();
  pause()->OpenPause();
  Run(2);
  pause()->ClosePause();
  Run(kFadeFrames + 2);
  EXPECT_EQ(pause()->state(), State::Closed);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(gm()->gameState, GameState::Active);
}

TEST_F(PauseInFight, ALostFocusPausesARunningFightOnly) {
  Begin();
  LoseFocus();
  EXPECT_EQ(pause()->state(), State::Opening);
  Run(kFadeFrames);
  LoseFocus();
  EXPECT_EQ(pause()->state(), State::Open) << "losing the focus again keeps it open";

  pause()->ClosePause();
  Run(kFadeFrames + 60);
  gm()->SetGameStateOver(false);  // decided: the lost fight's freeze owns the clock
  LoseFocus();
  Press(Key::P);
  Run(1);
  EXPECT_EQ(pause()->state(), State::Closed);
}

TEST_F(PauseInFight, TheSlidersSaveTheirVolumeAndShowItsPercentage) {
  Begin();
  pause()->OpenPause();
  pause()->sfxSlider->SetValue(3);
  EXPECT_FLOAT_EQ(data()->GetSfxVolumeSetting(), 0.6f);
  const Text* label = pause()->sfxSlider->gameObject().GetComponent<UI_Slider>()->label.get();
  EXPECT_EQ(label->text(), "60");
}

TEST_F(PauseInFight, AnUnknownVolumeTypeIsRefused) {
  Begin();
  for (const char* type : {"", "music", "Sfx", "Voice"}) {
    try {
      pause()->SaveVolume(type);
      ADD_FAILURE() << "'" << type << "' was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Invalid type") << type;
    }
  }
}

TEST_F(PauseInFight, TheButtonWaitsOffScreenOnAFirstPlayUntilShown) {
  Save([](PlayerData& d) { d.SetFirstTimeFlag(); });
  Phase(0, "[]");
  Start(3);
  Run(2);
  auto* button = world->FindObjectOfType<UI_PauseButton>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->firstTime);
  EXPECT_EQ(button->rect->anchoredPosition, button->outSidePos);
  button->Hide();
  Run(30);
  EXPECT_EQ(button->rect->anchoredPosition, button->outSidePos) << "hiding does nothing";
  button->Show();
  Run(12);
  EXPECT_NE(button->rect->anchoredPosition, button->outSidePos);
  EXPECT_NE(button->rect->anchoredPosition, button->basePosition);
  Run(13);
  EXPECT_EQ(button->rect->anchoredPosition, button->basePosition) << "0.4 s later it is in place";
}

TEST(PauseSliderLabel, ShowsTheTruncatedPercentageWithoutASign) {
  const std::vector<std::pair<float, std::string>> cases = {
      {0, "0"}, {1, "20"}, {3, "60"}, {5, "100"}, {2.99f, "59"}, {0.04f, "0"}};
  for (const auto& [value, shown] : cases) EXPECT_EQ(UI_Slider::LabelFor(value), shown) << value;
}

constexpr const char* kMap = R"({"nodes": [
  {"level": 0, "position": [0, 0], "next": [1]}, {"level": 1, "position": [4, 0]}]})";

class PauseOnMap : public MapSceneKit {
 protected:
  void TearDown() override {
    UrlOpener::SetOpener({});
    Settings::DeleteKey(UI_PauseScreen::PRIVACY_URL_KEY);
    Settings::SetString(UI_PauseScreen::AGREEMENT_URL_KEY, "");  // set empty: hidden
    MapSceneKit::TearDown();
  }
  UI_PauseScreen* pause() { return world->Find<UI_PauseScreen>(); }
};

TEST_F(PauseOnMap, EscapeOpensAndClosesItFromTheMapScreen) {
  Start(kMap, SaveWith({0, 1}, {}, 1), 5);
  ASSERT_EQ(screen()->currentScreen, ScreenType::Map);
  Key(Key::Escape);
  EXPECT_EQ(pause()->state(), State::Opening);
  EXPECT_EQ(screen()->currentScreen, ScreenType::Pause);
  EXPECT_FALSE(screen()->globalCanvasGroup->interactable);
  Run(kFadeFrames);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Seconds(1);
  Key(Key::Escape);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(screen()->currentScreen, ScreenType::Pause) << "resumed only when the fade ends";
  Run(kFadeFrames);
  EXPECT_EQ(pause()->state(), State::Closed);
  EXPECT_EQ(screen()->currentScreen, ScreenType::Map);
  EXPECT_TRUE(screen()->globalCanvasGroup->interactable);
}

TEST_F(PauseOnMap, EscapeWithASubScreenOrADialogOpenBacksOutInstead) {
  Start(kMap, SaveWith({0, 1}, {}, 1), 5);
  screen()->MapClose();
  screen()->LoadoutOpen();
  Seconds(1);
  Key(Key::Escape);
  EXPECT_EQ(screen()->currentScreen, ScreenType::Map);
  EXPECT_EQ(pause()->state(), State::Closed);
  Key(Key::P);
  EXPECT_EQ(pause()->state(), State::Opening) << "back on the map, P pauses";
  pause()->ClosePause();
  Seconds(1);

  screen()->ShowDeletePopup();
  Seconds(0.5f);
  ASSERT_TRUE(screen()->DialogShown());
  Key(Key::P);
  EXPECT_EQ(pause()->state(), State::Closed) << "P leaves a dialog alone";
  Key(Key::Escape);
  EXPECT_EQ(pause()->state(), State::Closed);
  Seconds(0.5f);
  EXPECT_FALSE(screen()->DialogShown()) << "Escape declined the dialog";
}

TEST_F(PauseOnMap, TheAgreementLinksOpenTheirAddressesAndHideWhenUnset) {
  Settings::SetString(UI_PauseScreen::PRIVACY_URL_KEY, "https://example.org/privacy?a=1&b=2");
  Settings::SetString(UI_PauseScreen::AGREEMENT_URL_KEY, "");  // set empty: hidden
  std::vector<std::string> opened;
  UrlOpener::SetOpener([&](const std::string& url) { opened.push_back(url); });
  Start(kMap, SaveWith({0, 1}, {}, 1), 5);
  EXPECT_TRUE(pause()->privacyLink->activeSelf());
  EXPECT_FALSE(pause()->agreementLink->activeSelf());
  pause()->OpenPause();
  Run(kFadeFrames);
  pause()->privacyLink->GetComponent<Button>()->Press();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy?a=1&b=2"});
}

}  // namespace
}  // namespace rr::test
