#include "app/StartScenes.h"

#include "app/Spin.h"
#include "fight/SceneMng.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/GameGreys.h"
#include "progress/DataManager.h"
#include "progress/PaletteManager.h"
#include "ui/AgeReminder.h"
#include "ui/IntroRoll.h"
#include "ui/IntroVideo.h"
#include "ui/ModalWindowPanel.h"
#include "ui/PopUp.h"
#include "ui/ScreenLayout.h"
#include "ui/UI_MainMenu.h"
#include "ui/UI_OptionsMenu.h"

namespace rr::app {

namespace {
// The logo, in world units (16 pixels each at the cameras' zoom).
constexpr float kRingRadius = 4.5f, kRingWidth = 0.45f;  // units
constexpr float kShipLength = 1.3f, kShipWidth = 0.9f;   // units, the ship's dart
constexpr float kRollLogoY = 5.0f;                        // units above the centre, on the roll
constexpr float kMenuLogoY = 14.5f;                       // units above the centre, in the menu
constexpr float kClipWidth = 80, kClipHeight = 45;        // units: the whole 1280 × 720 view
constexpr int kDialogOrder = 500, kFadeOrder = 90;        // canvas drawing orders

// The ring with the ship on its rim, turning as one: the ship rides the rim when the node spins
// clockwise (negative degrees), as the roll and the menu turn it.
GameObject* BuildLogo(World& w, const char* name, float y) {
  GameObject* logo = w.CreateObject(name);
  logo->transform().SetLocalPosition({0, y, 0});
  auto* ring = w.CreateObject("Ring", logo)->AddComponent<SpriteRenderer>();
  ring->shape = Shape::Ring(kRingRadius, kRingRadius - kRingWidth);
  ring->color = KeyColor(GameGreys::Outline);
  GameObject* ship = w.CreateObject("Ship", logo);
  ship->transform().SetLocalPosition({0, kRingRadius + kShipWidth * 0.4f, 0});
  auto* hull = ship->AddComponent<SpriteRenderer>();
  const float l = kShipLength / 2, h = kShipWidth / 2;
  hull->shape = Shape::Polygon({{l, 0}, {-l, h}, {-l * 0.4f, 0}, {-l, -h}});  // a dart pointing the way it runs
  hull->color = KeyColor(GameGreys::Player);
  hull->sortingOrder = 1;
  return logo;
}

// The dialog of a scene, on a canvas above the rest.
ModalWindowPanel* BuildDialog(World& w) {
  GameObject* canvas = w.CreateObject("Dialogs");
  ScreenLayout::OverlayRoot(*canvas, kDialogOrder);
  ModalWindowPanel::RegisterTemplate();
  GameObject* dialog = Instantiate(*Templates::Find(ModalWindowPanel::TEMPLATE), canvas);
  return dialog->GetComponentInChildren<ModalWindowPanel>(true);
}

// The save (read at once, with its language and palette), the palette and the camera.
GameObject* AddManagers(World& w) {
  GameObject* managers = w.CreateObject("Managers");
  w.CreateObject("DataManager", managers)->AddComponent<DataManager>();
  GameObject* palette = w.CreateObject("PaletteManager", managers);
  palette->AddComponent<PaletteManager>();
  w.CreateObject("Main Camera")->AddComponent<Camera>();
  return palette;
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
  GameObject* palette = AddManagers(w);
  GameObject* logo = BuildLogo(w, "DeveloperLogo", kRollLogoY);
  ModalWindowPanel* dialog = BuildDialog(w);
  IntroRoll::RegisterTemplate();
  auto* roll = Instantiate(*Templates::Find(IntroRoll::TEMPLATE))->GetComponent<IntroRoll>();
  roll->developerLogo = logo;
  roll->modalWindowPanel = dialog;
  roll->paletteManager = palette;
}

void BuildMenuScene(World& w) {
  SceneMng::AddTo(w);
  AddManagers(w);
  // The ship keeps riding the logo's rim, at the roll's pace.
  BuildLogo(w, "Logo", kMenuLogoY)->AddComponent<Spin>()->degreesPerSecond = -360.0f / IntroRoll::SPIN_TIME;
  ModalWindowPanel* dialog = BuildDialog(w);
  UI_OptionsMenu::RegisterTemplate();
  auto* options = Instantiate(*Templates::Find(UI_OptionsMenu::TEMPLATE))->GetComponent<UI_OptionsMenu>();
  UI_MainMenu::RegisterTemplate();
  GameObject* menuRoot = Instantiate(*Templates::Find(UI_MainMenu::TEMPLATE));
  auto* menu = menuRoot->GetComponent<UI_MainMenu>();
  menu->modalWindowPanel = dialog;
  menu->optionsMenu = options;
  menuRoot->GetComponentInChildren<AgeReminder>(true)->modalWindowPanel = dialog;

  // The notice a flow may show over the menu, and the fade behind it.
  GameObject* fade = w.CreateObject("Fade");
  ScreenLayout::OverlayRoot(*fade, kFadeOrder);
  fade->SetTag(PopUp::FADE_TAG);
  fade->AddComponent<Image>()->color = KeyColor(GameGreys::Background, 0);
  fade->SetActive(false);
  PopUp::RegisterTemplate();
  Instantiate(*Templates::Find(PopUp::TEMPLATE))->GetComponent<PopUp>()->fade = fade;
}

}  // namespace rr::app
