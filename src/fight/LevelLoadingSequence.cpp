#include "fight/LevelLoadingSequence.h"

#include <algorithm>

#include "fight/FightServices.h"
#include "fight/LevelLookup.h"
#include "fight/PreloadScene.h"
#include "fight/SceneMng.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraController.h"
#include "presentation/GameGreys.h"
#include "progress/DataManager.h"
#include "ui/UI_Notices.h"

namespace rr {

namespace {

constexpr float kNameSize = 48;                  // canvas units, the level name's size
constexpr Vector2 kNamePlace{0, 80};             // canvas units above the centre
constexpr Vector2 kNameBox{900, 80};             // canvas units
constexpr float kIconBackSize = 96;              // canvas units, an icon's background
constexpr float kIconSize = 64;                  // canvas units, the icon on it
// Each icon sits half of this from the middle, at x -70 and 70, so the 96-unit backgrounds leave a
// gap of 44 between them.
constexpr float kIconSpacing = 140;              // canvas units between the two icons' centres
constexpr float kIconRow = -60;                  // canvas units below the centre

// With both anchors at the parent's centre, `at` is an offset from that centre and `size` is the
// full size, whatever the parent measures.
GameObject* Element(World& w, const char* name, GameObject* parent, Vector2 at, Vector2 size) {
  GameObject* g = w.CreateObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return g;
}

Image* Icon(World& w, const char* name, GameObject* parent, Vector2 at, KeyGrey grey, float size) {
  auto* img = Element(w, name, parent, at, {size, size})->AddComponent<Image>();
  img->color = KeyColor(grey);
  img->raycastTarget = false;
  return img;
}

}  // namespace

// Uses a PreloadScene already on the object, or adds one. The callback is set here so that it
// exists before OnStart binds the text, and it looks at levelLabel on each change, so the label
// may be assigned later or be missing.
void LevelLoadingSequence::OnCreate() {
  _preloadScene = gameObject().GetComponent<PreloadScene>();
  if (!_preloadScene) _preloadScene = gameObject().AddComponent<PreloadScene>();
  levelText.onStringChanged = [this](const std::string& s) {
    if (levelLabel) levelLabel->SetText(s);
  };
}

// Attack rows are matched by attackType and ability rows by movementType; the first match wins.
// Without a DataManager, or when no row matches, the images keep the textures they had. Each image
// is optional.
void LevelLoadingSequence::ShowIcons() {
  const DataManager* data = Find<DataManager>();
  if (!data) return;
  const PlayerAttackType attack = data->GetAttackType();
  for (const ModuleIcons& info : attackInfo)
    if (info.attackType == attack) {
      if (atkSprite) atkSprite->texture = info.moduleIcon;
      if (atkBgSprite) atkBgSprite->texture = info.moduleIconBackground;
      break;
    }
  const PlayerMovementType movement = data->GetAbilityType();
  for (const ModuleIcons& info : abilityInfo)
    if (info.movementType == movement) {
      if (movementSprite) movementSprite->texture = info.moduleIcon;
      if (movementBgSprite) movementBgSprite->texture = info.moduleIconBackground;
      break;
    }
}

void LevelLoadingSequence::OnStart() {
  ShowIcons();
  DataManager* data = Find<DataManager>();
  // A negative saved id is raised to palette 0. Nothing changes unless both the palette control
  // and the saved data are there.
  if (PaletteControl* palettes = Find<PaletteControl>(); palettes && data)
    palettes->TransitionPaletteCheap(std::max(0, data->GetCurrentPaletteId()), /*instant=*/true, /*force=*/true);
  if (!soundToPlay.empty()) world().Service<AudioManager>().Play(soundToPlay);

  if (data) {
    _levelId = data->GetLastLevelAttemptedIndex(true);
  } else {
    Log::Warning(NO_DATA_WARNING);
    _levelId = 1;
  }
  // A table assigned to levelDict takes the place of the game's shared one.
  const LevelLookup& table = levelDict ? *levelDict : LevelLookup::Default();
  if (const LevelInfo* row = table.Find(_levelId)) {
    _sceneName = row->sceneName;
    // The text key is the level number itself: level 3 is looked up as "3" in the "Level Name"
    // table.
    levelText.Bind({LEVEL_NAME_TABLE, std::to_string(_levelId)}, &world().Service<Localization>());
    _preloadScene->StartLoading(_sceneName);
    // Loading has to be started before the timer that lets the scene in. A showTime of 0 still
    // goes through the timer; only a negative one leaves the call to someone else.
    if (showTime >= 0) DelayedCall(showTime, [this] { LoadLevel(); }, /*realtime=*/true);
  } else {
    Log::Warning("LevelLoadingSequence: level " + std::to_string(_levelId) +
                 " is not in the level table; no level is loaded");
  }

  const float r = Random::Range(minRotation, maxRotation);
  // The tilt's size and direction are drawn separately, so with the default 5 to 15 degrees the
  // screen leans clearly to one side and is not left almost level.
  const float sign = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  transform().SetLocalEulerAngles({0, 0, r * sign});
}

void LevelLoadingSequence::LoadLevel() {
  if (_preloadScene) _preloadScene->ActivateScene();
}

void LevelLoadingSequence::BuildScene(World& w) {
  SceneMng::AddTo(w);
  UI_Notices::AddTo(w);  // before the data manager, which may have news of the save

  if (!Templates::Find(CameraController::TEMPLATE)) CameraController::RegisterTemplate();
  GameObject* rig = Instantiate(*Templates::Find(CameraController::TEMPLATE), nullptr);
  rig->GetComponent<CameraController>()->cameraType = CameraType::LevelLoadSequence;

  w.CreateObject("DataManager")->AddComponent<DataManager>();

  GameObject* ui = w.CreateObject("Loading UI");
  ui->AddComponent<Canvas>();
  ui->AddComponent<RectTransform>()->Stretch();
  GameObject* holder = Element(w, "Level Loading Sequence", ui, {0, 0}, {0, 0});
  holder->SetActive(false);
  auto* name = Element(w, "Level Name", holder, kNamePlace, kNameBox)->AddComponent<Text>();
  name->fontSize = kNameSize;
  name->alignment = TextAlign::Center;
  name->wordWrap = false;
  name->raycastTarget = false;
  name->color = KeyColor(GameGreys::UI);
  auto* sequence = holder->AddComponent<LevelLoadingSequence>();
  sequence->levelLabel = name;
  sequence->atkBgSprite = Icon(w, "Attack Background", holder, {-kIconSpacing / 2, kIconRow}, GameGreys::Outline, kIconBackSize);
  sequence->atkSprite = Icon(w, "Attack Icon", holder, {-kIconSpacing / 2, kIconRow}, GameGreys::Player, kIconSize);
  sequence->movementBgSprite = Icon(w, "Movement Background", holder, {kIconSpacing / 2, kIconRow}, GameGreys::Outline, kIconBackSize);
  sequence->movementSprite = Icon(w, "Movement Icon", holder, {kIconSpacing / 2, kIconRow}, GameGreys::Player, kIconSize);
  holder->SetActive(true);
}

}  // namespace rr
