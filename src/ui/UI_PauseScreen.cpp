#include "ui/UI_PauseScreen.h"

#include <stdexcept>

#include "fight/GameManager.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "presentation/GameGreys.h"
#include "progress/DataManager.h"
#include "ui/AgreementLinks.h"
#include "ui/ScreenLayout.h"
#include "ui/GameOptions.h"
#include "ui/UI_LevelSelectManager.h"
#include "ui/UI_OptionsMenu.h"
#include "ui/UI_Slider.h"

namespace rr {

namespace {
// The layout, in canvas units of the 1280 × 720 reference screen.
constexpr int kSortingOrder = 450;         // above the HUD and the result screens, below the dialog
constexpr float kBackdropAlpha = 0.85f;    // how much of the game shows behind
constexpr float kTitleSize = 72, kLabelSize = 28, kLinkSize = 20;
constexpr float kTitleY = 210, kMusicY = 80, kSfxY = -10, kResumeY = -130, kOptionsY = -200, kLinksY = -270;
constexpr float kButtonWidth = 240, kButtonHeight = 64;
constexpr float kLinkWidth = 360, kLinkHeight = 44, kLinkSpacing = 40;

using ScreenLayout::AddButton;
using ScreenLayout::AddText;
using ScreenLayout::Node;
using ScreenLayout::VolumeRow;

void BuildScreen(GameObject& root) {
  CanvasGroup* group = ScreenLayout::HiddenOverlay(root, kSortingOrder, kBackdropAlpha);
  auto* screen = root.AddComponent<UI_PauseScreen>();
  screen->pauseScreen = group;
  AddText(Node(&root, "Title", {0, kTitleY}, {800, 100}), kTitleSize, GameGreys::Extra, "Paused");

  screen->musicSlider = VolumeRow(root, "Music", "Music Volume", kMusicY);
  screen->sfxSlider = VolumeRow(root, "SFX", "Effects Volume", kSfxY);
  Ref<UI_PauseScreen> self = screen;
  for (auto [slider, type] : {std::pair{screen->musicSlider.get(), "Music"}, std::pair{screen->sfxSlider.get(), "SFX"}})
    slider->onValueChanged.AddListener([self, type = std::string(type)](float) {
      if (self) self->SaveVolume(type);
    });

  GameObject* resume = Node(&root, "ResumeRow", {0, kResumeY}, {kButtonWidth, kButtonHeight});
  AddButton(resume, "Resume", "Resume", {kButtonWidth, kButtonHeight}, kLabelSize)->onClick.AddListener([self] {
    if (self) self->ClosePause();
  });
  GameObject* options = Node(&root, "OptionsRow", {0, kOptionsY}, {kButtonWidth, kButtonHeight});
  AddButton(options, "Options", "Options", {kButtonWidth, kButtonHeight}, kLabelSize)->onClick.AddListener([self] {
    if (self) self->OpenOptions();
  });

  GameObject* links = Node(&root, "Links", {0, kLinksY}, {1000, kLinkHeight});
  auto* layout = links->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = kLinkSpacing;
  layout->controlChildHeight = false;
  layout->childAlignment = ChildAlignment::MiddleCenter;
  Button* privacy = AddButton(links, "Privacy", "Privacy Agreement Link", {kLinkWidth, kLinkHeight}, kLinkSize);
  privacy->onClick.AddListener([] { UI_PauseScreen::OpenLink(UI_PauseScreen::PRIVACY_URL_KEY); });
  Button* agreement = AddButton(links, "Agreement", "User Agreement Link", {kLinkWidth, kLinkHeight}, kLinkSize);
  agreement->onClick.AddListener([] { UI_PauseScreen::OpenLink(UI_PauseScreen::AGREEMENT_URL_KEY); });
  screen->privacyLink = &privacy->gameObject();
  screen->agreementLink = &agreement->gameObject();
}
}  // namespace

void UI_PauseScreen::RegisterTemplate() { Templates::Register({TEMPLATE, BuildScreen}); }

void UI_PauseScreen::OnCreate() {
  RegisterAs<UI_PauseScreen>();
  if (musicSlider) _musicLabel = musicSlider->gameObject().GetComponent<UI_Slider>();
  if (sfxSlider) _sfxLabel = sfxSlider->gameObject().GetComponent<UI_Slider>();
}

void UI_PauseScreen::OnStart() {
  _pauseTimer = _timeToPauseAgain;  // the screen can open at once
  // A link whose address is not set leads nowhere: it is not shown.
  if (privacyLink) privacyLink->SetActive(!AgreementLinks::Address(PRIVACY_URL_KEY).empty());
  if (agreementLink) agreementLink->SetActive(!AgreementLinks::Address(AGREEMENT_URL_KEY).empty());
}

void UI_PauseScreen::OnUpdate() {
  _pauseTimer += Time::unscaledDeltaTime();
  _canPause = _pauseTimer >= _timeToPauseAgain;
  ReadKeys();
}

void UI_PauseScreen::OnDisable() { Time::SetTimeScale(1); }

void UI_PauseScreen::ReadKeys() {
  // The options page over this screen reads its own keys (Escape closes it, not this).
  if (const auto* options = Find<UI_OptionsMenu>(); options && options->HoldsKeys()) return;
  const bool escape = Input::GetKeyDown(Key::Escape), p = Input::GetKeyDown(Key::P);
  if (inMenu) {
    // Escape goes through the manager's Back, which opens and closes this screen from the map.
    auto* map = Find<UI_LevelSelectManager>();
    if (p && map && !map->DialogShown() &&
        (map->currentScreen == ScreenType::Map || map->currentScreen == ScreenType::Pause))
      TogglePause();
    return;
  }
  if (escape || p) {
    if (IsShown() || CanOpenNow()) TogglePause();
  } else if (Input::FocusLost() && !IsShown() && CanOpenNow()) {
    OpenPause();
  }
}

bool UI_PauseScreen::CanOpenNow() const {
  if (inMenu) return true;
  const GameManager* gm = Find<GameManager>();
  return gm && gm->gameState == GameState::Active;
}

void UI_PauseScreen::TogglePause() {
  if (IsShown()) ClosePause();
  else OpenPause();
}

void UI_PauseScreen::OpenPause() {
  // While the closing fade runs the owner has not been told of the last resume yet: opening
  // again then would pause it twice and resume it once.
  if (!Tweens::IsTweening(OPENING_ID) && _canPause && _state != State::Closing) {
    _pauseTimer = 0;
    _canPause = false;
    _state = State::Opening;
    TellOwnerPaused();
    if (pauseScreen) {
      Ref<UI_PauseScreen> self = this;
      Own(Tweens::FadeTo(pauseScreen.get(), 1.0f, FADE_TIME))
          .SetRealtime()
          .SetId(OPENING_ID)
          .OnComplete([self] {
            if (!self) return;
            Time::SetTimeScale(0);
            self->_state = State::Open;
            self->pauseScreen->interactable = true;
            self->pauseScreen->blocksRaycasts = true;
          });
    }
  }
  RefreshSliders();
}

void UI_PauseScreen::ClosePause() {
  if (Tweens::IsTweening(CLOSING_ID) || _state == State::Closed) return;
  // A close during the opening fade: the opening must not freeze the game after it.
  Tweens::Kill(OPENING_ID);
  Time::SetTimeScale(1);
  _state = State::Closing;
  if (!pauseScreen) return;
  Ref<UI_PauseScreen> self = this;
  Own(Tweens::FadeTo(pauseScreen.get(), 0.0f, FADE_TIME))
      .SetRealtime()
      .SetId(CLOSING_ID)
      .OnComplete([self] {
        if (!self) return;
        self->_state = State::Closed;
        self->TellOwnerResumed();
        self->pauseScreen->interactable = false;
        self->pauseScreen->blocksRaycasts = false;
      });
}

void UI_PauseScreen::TellOwnerPaused() {
  if (inMenu) {
    if (auto* map = Find<UI_LevelSelectManager>()) map->SetStatePaused();
  } else if (auto* gm = Find<GameManager>()) {
    gm->PauseGame();
  }
}

void UI_PauseScreen::TellOwnerResumed() {
  if (inMenu) {
    if (auto* map = Find<UI_LevelSelectManager>()) map->SetStateUnpaused();
  } else if (auto* gm = Find<GameManager>()) {
    gm->ResumeGame();
  }
}

void UI_PauseScreen::RefreshSliders() {
  const DataManager* dm = Find<DataManager>();
  if (!dm) return;
  // Without notice: showing the saved value is no change to save.
  if (musicSlider) musicSlider->SetValueWithoutNotify(dm->GetMusicVolumeSetting() * UI_Slider::MAX_VALUE);
  if (sfxSlider) sfxSlider->SetValueWithoutNotify(dm->GetSfxVolumeSetting() * UI_Slider::MAX_VALUE);
  if (_musicLabel) _musicLabel->SetValue();
  if (_sfxLabel) _sfxLabel->SetValue();
}

void UI_PauseScreen::SaveVolume(const std::string& type) {
  if (type == "Music") {
    const float volume = musicSlider ? musicSlider->value() / UI_Slider::MAX_VALUE : 0;
    if (_musicLabel) _musicLabel->SetValue();
    GameOptions::SetMusicVolume(world(), volume);
  } else if (type == "SFX") {
    const float volume = sfxSlider ? sfxSlider->value() / UI_Slider::MAX_VALUE : 0;
    if (_sfxLabel) _sfxLabel->SetValue();
    GameOptions::SetSfxVolume(world(), volume);
  } else {
    throw std::invalid_argument("Invalid type");
  }
}

void UI_PauseScreen::OpenOptions() {
  if (auto* options = Find<UI_OptionsMenu>()) options->Open();
}

void UI_PauseScreen::OpenLink(const std::string& key) { AgreementLinks::Open(key); }

}  // namespace rr
