#include "app/StartScenes.h"

#include <string>

#include "app/Spin.h"
#include "fight/SceneMng.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/GameGreys.h"
#include "progress/DataManager.h"
#include "progress/PaletteManager.h"
#include "ui/AgeReminder.h"
#include "ui/IntroRoll.h"
#include "ui/IntroVideo.h"
#include "ui/LinkTextHandler.h"
#include "ui/ModalWindowPanel.h"
#include "ui/PopUp.h"
#include "ui/ScreenLayout.h"
#include "ui/UI_LanguageSelector.h"
#include "ui/UI_MainMenu.h"
#include "ui/UI_OptionsMenu.h"

namespace rr::app {

namespace {
using ScreenLayout::AddButton;
using ScreenLayout::AddText;
using ScreenLayout::Node;

// The logo, in world units (16 pixels each at the cameras' zoom).
constexpr float kRingRadius = 4.5f, kRingWidth = 0.45f;  // units
constexpr float kShipSize = 1.1f;                         // units, the ship's triangle
constexpr float kClipWidth = 80, kClipHeight = 45;        // units: the whole 1280 × 720 view

// The roll, in canvas units of the 1280 × 720 reference screen.
constexpr float kRollLogoY = 5.0f;                   // units above the centre
constexpr float kWordmarkY = -70, kWordmarkSize = 96;
constexpr float kTeamY = -150, kTeamSize = 32;

// The menu.
constexpr int kMenuOrder = 100, kDialogOrder = 500, kPopUpOrder = 90;
constexpr float kMenuLogoY = 14.5f;                  // units above the centre
constexpr float kMenuWordmarkY = 120, kMenuWordmarkSize = 80;
constexpr float kButtonWidth = 280, kButtonHeight = 64, kButtonText = 30;
constexpr float kPlayY = 10, kOptionsY = -70, kQuitY = -150;
constexpr float kConsentY = -250, kConsentWidth = 760, kToggleSize = 30, kConsentText = 22;
constexpr float kCornerMargin = 24, kCornerWidth = 220, kCornerHeight = 44, kCornerText = 22;
constexpr float kVersionSize = 18;

// The ring with the ship on its rim, turning as one (the ship rides it when the node spins).
GameObject* BuildLogo(World& w, const char* name, float y) {
  GameObject* logo = w.CreateObject(name);
  logo->transform().SetLocalPosition({0, y, 0});
  auto* ring = w.CreateObject("Ring", logo)->AddComponent<SpriteRenderer>();
  ring->shape = Shape::Ring(kRingRadius, kRingRadius - kRingWidth);
  ring->color = KeyColor(GameGreys::Outline);
  GameObject* ship = w.CreateObject("Ship", logo);
  ship->transform().SetLocalPosition({0, kRingRadius + kShipSize * 0.35f, 0});
  ship->transform().SetLocalEulerAngles({0, 0, 90});  // along the rim, running left
  auto* hull = ship->AddComponent<SpriteRenderer>();
  hull->shape = Shape::RegularPolygon(3, kShipSize * 0.6f);
  hull->color = KeyColor(GameGreys::Player);
  hull->sortingOrder = 1;
  return logo;
}

// A full-screen canvas of its own.
GameObject* ScreenCanvas(World& w, const char* name, int order) {
  GameObject* root = w.CreateObject(name);
  ScreenLayout::OverlayRoot(*root, order);
  return root;
}

// The dialog of a scene, on a canvas above the rest.
ModalWindowPanel* BuildDialog(World& w) {
  GameObject* canvas = ScreenCanvas(w, "Dialogs", kDialogOrder);
  ModalWindowPanel::RegisterTemplate();
  GameObject* dialog = Instantiate(*Templates::Find(ModalWindowPanel::TEMPLATE), canvas);
  return dialog->GetComponentInChildren<ModalWindowPanel>(true);
}

// A node anchored in a corner of its parent (`corner` 0 or 1 on each axis).
GameObject* CornerNode(GameObject* parent, const char* name, Vector2 corner, Vector2 size) {
  GameObject* g = Node(parent, name, {0, 0}, size);
  auto* rt = g->GetComponent<RectTransform>();
  rt->SetAnchors(corner, corner);
  rt->pivot = corner;
  rt->anchoredPosition = {corner.x > 0.5f ? -kCornerMargin : kCornerMargin, corner.y > 0.5f ? -kCornerMargin : kCornerMargin};
  return g;
}

void AddManagers(World& w, GameObject** paletteNode = nullptr) {
  GameObject* managers = w.CreateObject("Managers");
  w.CreateObject("DataManager", managers)->AddComponent<DataManager>();  // reads the save now
  GameObject* palette = w.CreateObject("PaletteManager", managers);
  palette->AddComponent<PaletteManager>();
  if (paletteNode) *paletteNode = palette;
  w.CreateObject("Main Camera")->AddComponent<Camera>();
}

void BuildConsent(World& w, GameObject* page, UI_MainMenu& menu) {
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
  (void)w;
}
}  // namespace

void BuildIntroVideoScene(World& w) {
  auto* camera = w.CreateObject("Main Camera")->AddComponent<Camera>();
  camera->backgroundColor = Color::black();
  GameObject* clip = w.CreateObject("IntroClip");
  auto* player = clip->AddComponent<VideoPlayer>();
  player->clip = IntroVideo::CLIP;
  player->size = {kClipWidth, kClipHeight};
  player->loop = false;
  clip->AddComponent<IntroVideo>()->player = player;
}

void BuildIntroScene(World& w) {
  GameObject* paletteNode = nullptr;
  AddManagers(w, &paletteNode);
  GameObject* logo = BuildLogo(w, "DeveloperLogo", kRollLogoY);
  GameObject* canvas = ScreenCanvas(w, "Intro", kMenuOrder);
  GameObject* wordmark = Node(canvas, "PublisherLogo", {0, kWordmarkY}, {900, 130});
  AddText(wordmark, kWordmarkSize, GameGreys::Extra)->SetText("Rimrider");
  GameObject* team = Node(canvas, "Text", {0, kTeamY}, {900, 50});
  AddText(team, kTeamSize, GameGreys::UI, "Credits Team");
  GameObject* rollObj = w.CreateObject("IntroRoll");
  rollObj->SetActive(false);  // its references first
  auto* roll = rollObj->AddComponent<IntroRoll>();
  roll->developerLogo = logo;
  roll->logoPublisher = wordmark;
  roll->text = team;
  roll->modalWindowPanel = BuildDialog(w);
  roll->paletteManager = paletteNode;
  rollObj->SetActive(true);
}

void BuildMenuScene(World& w) {
  SceneMng::AddTo(w);
  AddManagers(w);
  // The ship keeps riding the logo's rim, at the roll's pace.
  BuildLogo(w, "Logo", kMenuLogoY)->AddComponent<Spin>()->degreesPerSecond = -360.0f / IntroRoll::SPIN_TIME;

  GameObject* canvas = ScreenCanvas(w, "MainMenu", kMenuOrder);
  canvas->SetActive(false);  // the controller's references first
  auto* menu = canvas->AddComponent<UI_MainMenu>();
  GameObject* page = Node(canvas, "MainPage");
  page->GetComponent<RectTransform>()->Stretch();
  menu->mainMenu = page;
  AddText(Node(page, "Wordmark", {0, kMenuWordmarkY}, {900, 110}), kMenuWordmarkSize, GameGreys::Extra)->SetText("Rimrider");
  Ref<UI_MainMenu> self = menu;
  auto button = [&](const char* name, const char* key, float y, auto action) {
    GameObject* row = Node(page, (std::string(name) + "Row").c_str(), {0, y}, {kButtonWidth, kButtonHeight});
    AddButton(row, name, key, {kButtonWidth, kButtonHeight}, kButtonText)->onClick.AddListener([self, action] {
      if (self) action(*self);
    });
  };
  button("Play", "Play", kPlayY, [](UI_MainMenu& m) { m.Level1OrMissionSelect(); });
  button("Options", "Options", kOptionsY, [](UI_MainMenu& m) { m.LoadOptions(); });
  button("Quit", "Quit Game", kQuitY, [](UI_MainMenu& m) { m.QuitGame(); });
  BuildConsent(w, page, *menu);

  GameObject* version = CornerNode(page, "Version", {1, 0}, {400, 30});
  Text* versionText = AddText(version, kVersionSize, GameGreys::Outline);
  versionText->alignment = TextAlign::Right;
  menu->versionText = versionText;

  // The language list (top right) and the age reminder's badge (top left).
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
  auto* age = ageCorner->AddComponent<AgeReminder>();
  age->button = badge;

  ModalWindowPanel* dialog = BuildDialog(w);
  menu->modalWindowPanel = dialog;
  age->modalWindowPanel = dialog;

  UI_OptionsMenu::RegisterTemplate();
  menu->optionsMenu = Instantiate(*Templates::Find(UI_OptionsMenu::TEMPLATE))->GetComponent<UI_OptionsMenu>();

  // The notice a flow may show over the menu, and the fade behind it.
  GameObject* fade = ScreenCanvas(w, "Fade", kPopUpOrder);
  fade->SetTag(PopUp::FADE_TAG);
  auto* fadeImage = fade->AddComponent<Image>();
  fadeImage->color = KeyColor(GameGreys::Background, 0);
  fade->SetActive(false);
  GameObject* popUpObj = ScreenCanvas(w, "PopUp", kPopUpOrder);
  popUpObj->SetActive(false);
  auto* popUp = popUpObj->AddComponent<PopUp>();
  popUp->fade = fade;
  popUp->text = AddText(Node(popUpObj, "Notice", {0, 0}, {900, 200}), kButtonText, GameGreys::Extra);
  canvas->SetActive(true);
}

}  // namespace rr::app
