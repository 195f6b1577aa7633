#include "ui/UI_MainMenu.h"

#include "fight/FightServices.h"
#include "online/AuthManager.h"
#include "platform/base/Log.h"
#include "platform/base/UrlOpener.h"
#include "platform/base/Version.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "progress/DataManager.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"
#include "ui/AgeReminder.h"
#include "ui/AgreementLinks.h"
#include "ui/LinkTextHandler.h"
#include "ui/ModalWindowPanel.h"
#include "ui/ScreenLayout.h"
#include "ui/UI_LanguageSelector.h"
#include "ui/UI_OptionsMenu.h"

namespace rr {

namespace {
constexpr const char* kLinkColour = "#999999";  // the consent sentence's links

// The layout, in canvas units of the 1280 × 720 reference screen.
constexpr int kSortingOrder = 100;
constexpr float kWordmarkY = 120, kWordmarkSize = 80;
constexpr float kButtonWidth = 280, kButtonHeight = 64, kButtonText = 30;
constexpr float kPlayY = 10, kOptionsY = -70, kQuitY = -150;
constexpr float kConsentY = -250, kConsentWidth = 760, kToggleSize = 30, kConsentText = 22;
constexpr float kCornerMargin = 24, kCornerWidth = 220, kCornerHeight = 44, kCornerText = 22;
constexpr float kVersionSize = 18;

using ScreenLayout::AddButton;
using ScreenLayout::AddText;
using ScreenLayout::Node;

// A node anchored in a corner of its parent (`corner` 0 or 1 on each axis).
GameObject* CornerNode(GameObject* parent, const char* name, Vector2 corner, Vector2 size) {
  GameObject* g = Node(parent, name, {0, 0}, size);
  auto* rt = g->GetComponent<RectTransform>();
  rt->SetAnchors(corner, corner);
  rt->pivot = corner;
  rt->anchoredPosition = {corner.x > 0.5f ? -kCornerMargin : kCornerMargin, corner.y > 0.5f ? -kCornerMargin : kCornerMargin};
  return g;
}

// The consent box and its sentence, whose links open the agreement pages.
void BuildConsent(GameObject* page, UI_MainMenu& menu) {
  GameObject* group = Node(page, "ChinaRequirements", {0, kConsentY}, {kConsentWidth, 60});
  menu.chinaRequirements = group->AddComponent<CanvasGroup>();
  GameObject* box = Node(group, "PrivacyPolicyToggle", {-kConsentWidth / 2 + kToggleSize / 2, 0}, {kToggleSize, kToggleSize});
  auto* frame = box->AddComponent<Image>();
  frame->color = KeyColor(GameGreys::Outline);
  auto* toggle = box->AddComponent<Toggle>();
  toggle->targetGraphic = frame;
  GameObject* check = Node(box, "Checkmark", {0, 0}, {kToggleSize * 0.6f, kToggleSize * 0.6f});
  auto* mark = check->AddComponent<Image>();
  mark->color = KeyColor(GameGreys::Extra);
  mark->raycastTarget = false;
  toggle->graphic = mark;
  menu.privacyPolicyToggle = toggle;
  GameObject* labelObj = Node(group, "Label", {kToggleSize / 2 + 6, 0}, {kConsentWidth - kToggleSize - 12, 60});
  Text* label = AddText(labelObj, kConsentText, GameGreys::UI);
  label->alignment = TextAlign::Left;
  label->raycastTarget = true;  // its links take clicks
  labelObj->AddComponent<LinkTextHandler>();
  menu.privacyPolicyLabel = label;
}

// The language list (top right) and the age reminder's badge (top left).
void BuildCorners(GameObject* page) {
  GameObject* languages = CornerNode(page, "Language", {1, 1}, {kCornerWidth, kCornerHeight});
  auto* field = languages->AddComponent<Image>();
  field->color = KeyColor(GameGreys::Outline);
  auto* dropdown = languages->AddComponent<Dropdown>();
  dropdown->targetGraphic = field;
  dropdown->itemHeight = kCornerHeight;
  dropdown->itemFontSize = kCornerText;
  GameObject* caption = Node(languages, "Caption");
  caption->GetComponent<RectTransform>()->Stretch();
  dropdown->captionText = AddText(caption, kCornerText, GameGreys::UI);
  languages->AddComponent<UI_LanguageSelector>()->dropdown = dropdown;

  GameObject* ageCorner = CornerNode(page, "AgeReminder", {0, 1}, {kCornerWidth, kCornerHeight});
  Button* badge = AddButton(ageCorner, "Badge", "Age Reminder Title", {kCornerWidth, kCornerHeight}, kCornerText);
  ageCorner->AddComponent<AgeReminder>()->button = badge;
}

void BuildMenu(GameObject& root) {
  ScreenLayout::OverlayRoot(root, kSortingOrder);
  auto* menu = root.AddComponent<UI_MainMenu>();
  GameObject* page = Node(&root, "MainPage");
  page->GetComponent<RectTransform>()->Stretch();
  menu->mainMenu = page;
  AddText(Node(page, "Wordmark", {0, kWordmarkY}, {900, 110}), kWordmarkSize, GameGreys::Extra)->SetText("Rimrider");
  Ref<UI_MainMenu> self = menu;
  auto button = [&](const char* name, const char* key, float y, void (UI_MainMenu::*action)()) {
    GameObject* row = Node(page, (std::string(name) + "Row").c_str(), {0, y}, {kButtonWidth, kButtonHeight});
    AddButton(row, name, key, {kButtonWidth, kButtonHeight}, kButtonText)->onClick.AddListener([self, action] {
      if (self) (self.get()->*action)();
    });
  };
  button("Play", "Play", kPlayY, &UI_MainMenu::Level1OrMissionSelect);
  button("Options", "Options", kOptionsY, &UI_MainMenu::LoadOptions);
  button("Quit", "Quit Game", kQuitY, &UI_MainMenu::QuitGame);
  BuildConsent(page, *menu);
  Text* version = AddText(CornerNode(page, "Version", {1, 0}, {400, 30}), kVersionSize, GameGreys::Outline);
  version->alignment = TextAlign::Right;
  menu->versionText = version;
  BuildCorners(page);
}

LocalizedString Ui(const char* key) { return {ModalWindowPanel::TEXT_TABLE, key}; }

// A name of an agreement page: underlined grey and clickable when its address is set.
std::string LinkMarkup(Localization& texts, const char* nameKey, const char* urlKey) {
  const std::string name = texts.Get(ModalWindowPanel::TEXT_TABLE, nameKey);
  const std::string url = AgreementLinks::Address(urlKey);
  if (url.empty()) return name;
  return "<link=\"" + url + "\"><u><color=" + kLinkColour + ">" + name + "</color></u></link>";
}
}  // namespace

void UI_MainMenu::RegisterTemplate() { Templates::Register({TEMPLATE, BuildMenu}); }

void UI_MainMenu::OnCreate() {
  // The desktop edition has one username form and no mobile browser to tell apart.
  if (chinaRequirements) chinaRequirements->alpha = 1;
}

void UI_MainMenu::OnStart() {
  if (!authManager)
    if (auto* auth = Find<AuthManager>()) authManager = &auth->gameObject();
  StartRoutine(SetUp());
}

Routine UI_MainMenu::SetUp() {
  for (;;) {
    const DataManager* data = Find<DataManager>();
    if (!data || data->HasLoaded()) break;
    co_await NextFrame();
  }
  if (versionText) versionText->SetText(std::string("v") + Version::Text());
  const DataManager* data = Find<DataManager>();
  if (data && !data->HasSeenPrivacyPolicy()) ShowPrivacyPage1();
  const bool accepted = data && data->HasAcceptedPrivacyPolicy();
  if (privacyPolicyToggle) {
    Ref<UI_MainMenu> self = this;
    privacyPolicyToggle->onValueChanged.AddListener([self](bool on) {
      if (self) self->OnPrivacyToggleChanged(on);
    });
    privacyPolicyToggle->SetIsOnWithoutNotify(accepted);
  }
  OnPrivacyToggleChanged(accepted);
  ShowConsentSentence();
  Ref<UI_MainMenu> self = this;
  _localeListener = world().Service<Localization>().AddLocaleChangedListener([self] {
    if (self) self->ShowConsentSentence();
  });
  _ready = true;
}

void UI_MainMenu::OnDestroy() {
  if (_localeListener)
    if (auto* texts = Find<Localization>()) texts->RemoveLocaleChangedListener(_localeListener);
}

void UI_MainMenu::OnUpdate() {
  timeSpent += Time::deltaTime();
  // Enter or the gamepad's button plays, for a player away from the mouse.
  const bool dialog = modalWindowPanel && modalWindowPanel->gameObject().activeSelf();
  if (_ready && !_optionsShown && !dialog && (Input::GetKeyDown(Key::Enter) || Input::GetPadDown())) Level1OrMissionSelect();
  // The options page closes itself (its Back, Escape): the main page comes back then.
  if (_optionsShown && optionsMenu && !optionsMenu->IsOpen()) BackToMain();
}

void UI_MainMenu::ShowConsentSentence() {
  if (privacyPolicyLabel) privacyPolicyLabel->SetText(ConsentSentence());
}

std::string UI_MainMenu::ConsentSentence() const {
  auto& texts = world().Service<Localization>();
  const std::string privacy = LinkMarkup(texts, "Consent Privacy Link", AgreementLinks::PRIVACY_URL_KEY);
  const std::string agreement = LinkMarkup(texts, "Consent Agreement Link", AgreementLinks::AGREEMENT_URL_KEY);
  return texts.Get(ModalWindowPanel::TEXT_TABLE, "Consent Sentence", {{"privacy", privacy}, {"agreement", agreement}});
}

void UI_MainMenu::OnPrivacyToggleChanged(bool on) {
  if (auto* data = Find<DataManager>()) data->SetHasAcceptedPrivacyPolicy(on);
  if (authManager) authManager->SetActive(on);
  Log::Info(std::string(TOGGLE_LOG) + (on ? "True" : "False"));
}

void UI_MainMenu::ShowPrivacyPage1() {
  if (!modalWindowPanel) return;
  Ref<UI_MainMenu> self = this;
  modalWindowPanel->ShowAsDialog(Ui("Privacy Policy Header"), Ui("Privacy Policy 1"), Ui("Next"), {}, {},
                                 [self] { if (self) self->ShowPrivacyPage2(); }, nullptr, nullptr);
}

void UI_MainMenu::ShowPrivacyPage2() {
  if (!modalWindowPanel) return;
  Ref<UI_MainMenu> self = this;
  modalWindowPanel->ShowAsDialog(
      Ui("Privacy Policy Header"), Ui("Privacy Policy 2 Android"), Ui("Previous"), Ui("Accept"), Ui("Cancel"),
      [self] { if (self) self->ShowPrivacyPage1(); },
      [self] {
        if (auto* data = self ? self->Find<DataManager>() : nullptr) data->SetHasSeenPrivacyPolicy(true);
      },
      [self] {
        if (!self) return;
        if (auto* data = self->Find<DataManager>()) data->SetHasSeenPrivacyPolicy(false);
        self->QuitGame();
      });
}

void UI_MainMenu::Level1OrMissionSelect() {
  DataManager* data = Find<DataManager>();
  if (data && !data->HasAcceptedPrivacyPolicy()) {
    if (!modalWindowPanel) return;
    Ref<UI_MainMenu> self = this;
    modalWindowPanel->ShowAsDialog(
        {}, Ui("Must Accept Policy"), Ui("Accept"), Ui("Reject"), {},
        [self] {
          if (self && self->privacyPolicyToggle) self->privacyPolicyToggle->SetIsOn(true);
          else if (self) self->OnPrivacyToggleChanged(true);
        },
        [self] {
          if (!self) return;
          if (auto* d = self->Find<DataManager>()) d->SetHasAcceptedPrivacyPolicy(false);
          self->QuitGame();
        },
        nullptr);
    return;
  }
  const AuthManager* auth = Find<AuthManager>();
  if (auth && auth->gameObject().activeInHierarchy() && auth->Initialized()) {
    const bool map = data && data->GetLevelStatus(FIRST_LEVEL) == LevelStatus::Completed;
    StartGame(map ? MAP_SCENE : FIRST_LEVEL_SCENE);
    return;
  }
  Log::Info(std::string("AuthManager not initialized (") +
            (!auth ? "none" : !auth->gameObject().activeInHierarchy() ? "switched off" : "starting") + ")");
}

void UI_MainMenu::StartGame(const std::string& sceneName) { SwitchScene(world(), sceneName, FADE_IN, FADE_OUT); }

void UI_MainMenu::LoadOptions() {
  if (!optionsMenu) return;
  optionsMenu->Open();
  if (mainMenu) mainMenu->SetActive(false);
  _optionsShown = true;
}

void UI_MainMenu::BackToMain() {
  if (optionsMenu) optionsMenu->Close();
  if (mainMenu) mainMenu->SetActive(true);
  _optionsShown = false;
}

void UI_MainMenu::QuitGame() { world().Service<Application>().Quit(0); }

void UI_MainMenu::OpenLink(const std::string& url) { UrlOpener::Open(url); }

}  // namespace rr
