#include "app/FightScene.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "enemies/UI_BossHP.h"
#include "fight/FightServices.h"
#include "fight/Boss.h"
#include "fight/BossPathGenerator.h"
#include "fight/BossShape.h"
#include "fight/FightActors.h"
#include "fight/FightSettings.h"
#include "fight/GameManager.h"
#include "fight/LevelFolder.h"
#include "fight/LevelLoader.h"
#include "fight/LevelLookup.h"
#include "fight/SceneMng.h"
#include "fight/TickManager.h"
#include "online/AdManager.h"
#include "presentation/Background.h"
#include "presentation/CameraController.h"
#include "presentation/CursorManager.h"
#include "presentation/FPSController.h"
#include "presentation/ScreenshotManager.h"
#include "presentation/SetMusic.h"
#include "presentation/GameGreys.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/AssistDirection.h"
#include "player/PlayerJuice.h"
#include "player/PlayerMovements.h"
#include "presentation/GameGreys.h"
#include "player/hud/HUD_Gutter.h"
#include "player/hud/PlayerHud.h"
#include "progress/DataManager.h"
#include "progress/RentalCounter.h"
#include "progress/PaletteManager.h"
#include "fight/ResultScreens.h"
#include "fight/WinOverlay.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UI_PauseButton.h"
#include "ui/UI_OptionsMenu.h"
#include "ui/UI_PauseScreen.h"
#include "ui/UI_Notices.h"
#include "ui/UIController.h"

namespace rr::app {

namespace {
constexpr float kBossCoreRadius = 1.2f;   // world units: the boss's body at the centre
constexpr float kEndSpriteRadius = 1.0f;  // world units, before the lost sequence grows it
constexpr float kShipSize = 0.55f;        // world units: the ship's triangle
constexpr float kShipHitRadius = 0.3f;    // world units: what enemy attacks touch
constexpr float kTrailTime = 0.35f;       // seconds of trail behind the ship
constexpr float kTrailWidth = 0.3f;       // world units
constexpr int kShipOrder = 10;            // above the boss's body
constexpr int kStarCount = 12;            // the stars effect of the won sequence
constexpr float kStarRing = 3.0f;         // world units
constexpr float kStarSize = 0.08f;        // world units
constexpr Vector3 kShipStart{-22, -13, 0};  // below the screen until the intro flight
constexpr Vector2 kPlayerHpBarPlace{0, 40};  // canvas units from the bottom centre
constexpr Vector2 kPlayerHpBarSize{320, 24};

// How the fight began, once its save is read: entered from the map (the ship flies in; the level
// becomes the last attempted one and the first-time flag is set), or a replay of a restart (the
// ship starts in place); the recorder notes which it was. A scene that more than one level plays
// (a module's tutorial, from its page and from its node on the map) keeps the one the player
// chose, so the win is that level's.
class FightEntry : public Component {
 public:
  int32_t levelId = 0;
  bool fromMap = false;
  bool restart = false;
  void OnCreate() override {
    DataManager* data = gameObject().GetComponent<DataManager>();
    if (!data) return;
    if ((fromMap || restart) && !SameScene(data->GetLastLevelAttemptedIndex(true)))
      data->SetLastLevelAttemptedIndex(levelId);
    if (restart) data->RemoveFirstTime();
    else if (fromMap) data->SetFirstTime();
    if (ReplaySource* recorder = Find<ReplaySource>()) recorder->NoteRestart(!data->GetFirstTime());
  }

 private:
  bool SameScene(int32_t chosen) const {
    const LevelLookup& table = LevelLookup::Default();
    const LevelInfo* mine = table.Find(levelId);
    const LevelInfo* theirs = table.Find(chosen);
    return mine && theirs && mine->sceneName == theirs->sceneName;
  }
};

// The ship's development aid, switched on once its health exists.
class GodMode : public Component {
 public:
  void OnStart() override { FightActors::SetGodMode(&gameObject(), true); }
};

GameObject* Child(World& w, const char* name, GameObject* parent, bool active = true) {
  GameObject* g = w.CreateObject(name, parent);
  if (!active) g->SetActive(false);
  return g;
}

void BuildBoss(World& w, const FightSceneSetup& setup, const FightSettings& settings) {
  BossShape shape;
  const std::string shapeFile = setup.folder + "/" + BossShape::FILE_NAME;
  if (Files::Exists(shapeFile)) {
    std::string error;
    if (auto read = BossShape::Load(shapeFile, &error, setup.Shown(BossShape::FILE_NAME))) shape = std::move(*read);
    else Log::Error(error);
  } else {
    Log::Warning(setup.Shown(BossShape::FILE_NAME) + ": not found; the boss has the built-in square");
  }

  GameObject* boss = w.CreateObject("Boss");
  boss->SetTag("Boss");
  boss->SetActive(false);  // its components wait for the shape before their creation runs
  GameObject* sprite = Child(w, "Sprite", boss);
  auto* body = sprite->AddComponent<SpriteRenderer>();
  body->shape = Shape::Circle(kBossCoreRadius);
  body->color = KeyColor(GameGreys::Outline);  // the arena's grey: never mistaken for an attack
  Child(w, "Edge", boss)->AddComponent<EdgeCollider2D>();
  // What the ship's shots hit: the boss's body.
  auto* body2d = boss->AddComponent<CircleCollider2D>();
  body2d->SetRadius(kBossCoreRadius);
  body2d->SetTrigger(true);
  // The end of a lost fight: a disc that grows over the screen, over its background disc.
  GameObject* endBg = Child(w, "EndOfGameSprite_BG", boss);
  auto* bg = endBg->AddComponent<SpriteRenderer>();
  bg->shape = Shape::Circle(kEndSpriteRadius);
  bg->color = KeyColor(GameGreys::Background);
  endBg->transform().SetLocalScale(Vector3{0, 0, 1});
  GameObject* end = Child(w, "EndOfGameSprite", boss);
  auto* endSprite = end->AddComponent<SpriteRenderer>();
  endSprite->shape = Shape::Circle(kEndSpriteRadius);
  endSprite->color = KeyColor(GameGreys::Enemy);
  endSprite->sortingOrder = 1;
  end->transform().SetLocalScale(Vector3{0, 0, 1});

  boss->AddComponent<Boss>();
  auto* generator = boss->AddComponent<BossPathGenerator>();
  shape.ApplyTo(*generator);
  FightActors::AddBossHealth(boss, settings.bossHp, settings.phaseHpValues);
  boss->SetActive(true);
}

GameObject* BuildShip(World& w, const FightSceneSetup& setup, const FightSettings& settings) {
  GameObject* ship = w.CreateObject("Player");
  ship->SetTag("Player");
  ship->SetActive(false);
  ship->transform().SetPosition(kShipStart);
  PlayerJuice::AttachTo(*ship, kShipSize, kShipOrder);
  auto* trail = ship->AddComponent<TrailRenderer>();
  trail->time = kTrailTime;
  trail->startWidth = kTrailWidth;
  trail->startColor = KeyColor(GameGreys::Player);
  trail->endColor = KeyColor(GameGreys::Player, 0.0f);
  auto* hit = ship->AddComponent<CircleCollider2D>();
  hit->SetRadius(kShipHitRadius);
  hit->SetTrigger(true);
  auto* movements = ship->AddComponent<PlayerMovements>();
  movements->UseAuthoredRecords();
  if (settings.movement) {  // a movement module's tutorial: its module whatever the save equips
    movements->loadFromSave = false;
    movements->movementType = *settings.movement;
  }
  FightActors::AddShipHealthAndAttack(ship);
  if (settings.attack) FightActors::ForceAttack(ship, *settings.attack);
  HUD_Gutter::AddTo(*ship);
  if (setup.god) ship->AddComponent<GodMode>();
  ship->SetActive(true);
  return ship;
}

void BuildStars(World& w) {
  GameObject* stack = w.CreateObject("Stack_VFX");
  stack->SetTag("Stack_VFX");
  GameObject* stars = Child(w, "Stars", stack);
  stars->transform().SetLocalScale(Vector3{0, 0, 1});  // unseen until the won sequence grows it
  for (int i = 0; i < kStarCount; ++i) {
    const float a = 2.0f * Mathf::kPi * static_cast<float>(i) / kStarCount;
    GameObject* star = Child(w, "Star", stars);
    star->transform().SetLocalPosition({std::cos(a) * kStarRing, std::sin(a) * kStarRing, 0});
    auto* dot = star->AddComponent<SpriteRenderer>();
    dot->shape = Shape::Circle(kStarSize);
    dot->color = KeyColor(GameGreys::Extra);
  }
}

}  // namespace

void BuildFightHud(World& w) {
  GameObject* hud = w.CreateObject("HUD");
  hud->AddComponent<Canvas>();
  GameObject* playerUi = Child(w, "PlayerUI", hud);
  playerUi->AddComponent<RectTransform>()->Stretch();
  GameObject* bossUi = Child(w, "BossUI", hud);
  bossUi->AddComponent<RectTransform>()->Stretch();
  // Where the player's health bar sits: boss texts line up above it.
  GameObject* hpPlace = Child(w, "PlayerHP", playerUi);
  hpPlace->SetTag("UI/PlayerHP");
  auto* rt = hpPlace->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 0}, {0.5f, 0});
  rt->anchoredPosition = kPlayerHpBarPlace;
  rt->sizeDelta = kPlayerHpBarSize;
  // The boss's bar with its segments and name (it reads the boss's health at its first frame).
  UI_BossHP::RegisterTemplate();
  Instantiate(*Templates::Find(UI_BossHP::TEMPLATE), bossUi);
  PlayerHud::Build(*playerUi, hpPlace);
  ModalWindowPanel::RegisterTemplate();
  GameObject* dialog = Instantiate(*Templates::Find(ModalWindowPanel::TEMPLATE), hud);
  ResultScreens::AddToHud(*hud, dialog->GetComponentInChildren<ModalWindowPanel>(true));
  RentalCounter::RegisterTemplate();
  Instantiate(*Templates::Find(RentalCounter::TEMPLATE), hud);
  // The pause button in the HUD's corner (the win screen shrinks it away), the pause screen
  // on its own canvas.
  UI_PauseButton::RegisterTemplate();
  GameObject* pauseButton = Instantiate(*Templates::Find(UI_PauseButton::TEMPLATE), hud);
  if (auto* win = hud->GetComponentInChildren<WinOverlay>(true)) win->pauseBtn = pauseButton;
  UI_PauseScreen::RegisterTemplate();
  Instantiate(*Templates::Find(UI_PauseScreen::TEMPLATE));
  UI_OptionsMenu::RegisterTemplate();  // opened from the pause screen
  Instantiate(*Templates::Find(UI_OptionsMenu::TEMPLATE));
  hud->SetActive(false);
  auto* controller = hud->AddComponent<UIController>();
  controller->playerUI = playerUi;
  controller->bossUI = bossUi;
  hud->SetActive(true);
}

void BuildFightScene(World& w, const FightSceneSetup& setup, bool enterFromMap) {
  // A fight plays from a known state however it was entered, so that its recording replays it.
  w.RestartClock();
  if (ReplaySource* recorder = w.Find<ReplaySource>()) recorder->FightStarted(setup.levelId, setup.god);
  std::string error;
  std::vector<std::string> phases = FindPhaseFiles(setup.folder, &error);
  if (phases.empty()) Log::Error(error);
  const FightSettings settings =
      FightSettings::Load(setup.folder, phases.size(), setup.Shown(FightSettings::FILE_NAME));

  GameObject* rig = w.CreateObject("Camera Rig");
  rig->transform().SetPosition({0, 0, -100});
  w.CreateObject("Main Camera", rig)->AddComponent<Camera>()->SetZoom(settings.cameraZoom);
  auto* cameraController = rig->AddComponent<CameraController>();
  cameraController->ApplyAuthored(Paths::Asset(CameraController::AUTHORED_FILE));
  cameraController->zoom = settings.cameraZoom;
  SceneMng::AddTo(w);  // the scene switcher, kept from the first scene that makes it
  ScreenshotManager::AddTo(w);  // F12, kept across scenes
  GameObject* screen = w.CreateObject("Screen");
  screen->AddComponent<CursorManager>();
  screen->AddComponent<FPSController>();
  UI_Notices::AddTo(w);  // before the data manager, which may have news of the save
  AdManager::AddTo(w);  // rewarded videos (revive), likewise kept for the whole run
  SetMusic::AddTo(w, LevelLookup::Default().MusicTrack(setup.levelId));  // the level's mood

  // The managers, switched on by the fight flow in their order.
  GameObject* fight = w.CreateObject("Fight");
  GameObject* dataObj = Child(w, "DataManager", fight, false);
  auto* dataManager = dataObj->AddComponent<DataManager>();
  if (setup.forceLoadout) {
    dataManager->overrideLoadout = true;
    dataManager->_inEditorPlayerAttackType = setup.attack;
    dataManager->_inEditorPlayerMovementType = setup.movement;
  }
  auto* entry = dataObj->AddComponent<FightEntry>();
  entry->levelId = setup.levelId;
  entry->fromMap = enterFromMap;
  entry->restart = setup.restart;
  GameObject* loaderObj = Child(w, "LevelLoader", fight, false);
  auto* loader = loaderObj->AddComponent<LevelLoader>();
  loader->jsonFiles = phases;
  if (setup.relativeNames)
    for (const std::string& file : phases) loader->jsonNames.push_back(std::filesystem::path(file).filename().string());
  GameObject* ticksObj = Child(w, "TickManager", fight, false);
  ticksObj->AddComponent<TickManager>()->loader = loader;
  Child(w, "PaletteManager", fight, false)->AddComponent<PaletteManager>();
  GameObject* flowObj = Child(w, "GameManager", fight, false);
  flowObj->AddComponent<GameManager>()->gameType = settings.gameType;
  flowObj->SetActive(true);

  // The HUD before the boss: the loader places boss texts under its root.
  BuildFightHud(w);
  BuildBoss(w, setup, settings);
  BuildShip(w, setup, settings);
  BuildStars(w);
  Background::BuildFightBackground(w);
  AssistDirectionGhost::RegisterTemplate();
  w.CreateObject("AssistDirection")->AddComponent<AssistDirection>();
}

void RegisterFightScene(const std::string& sceneName, const FightSceneSetup& setup) {
  auto entered = std::make_shared<bool>(false);
  Scenes::Register(sceneName, [setup, entered](World& w) {
    const bool first = !*entered;
    *entered = true;
    BuildFightScene(w, setup, first);
  });
}

void RegisterLevelScenes() {
  for (const LevelInfo& level : LevelLookup::Default().levelDict) {
    if (Scenes::Exists(level.sceneName)) continue;
    const std::string folder = LevelFolderForScene(level.sceneName);
    if (!Files::IsDirectory(folder)) continue;
    RegisterFightScene(level.sceneName, {folder, level.levelId, false});
  }
}

}  // namespace rr::app
