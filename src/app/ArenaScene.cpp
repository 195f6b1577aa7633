#include "app/ArenaScene.h"

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fight/Boss.h"
#include "fight/BossPathGenerator.h"
#include "fight/BossShape.h"
#include "fight/FightInterfaces.h"
#include "presentation/GameGreys.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Palette.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovements.h"
#include "player/hud/PlayerHud.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UIController.h"
#include "platform/base/Settings.h"
#include "progress/PaletteManager.h"

namespace rr::app {

namespace {
constexpr const char* kArenaFolder = "arena/";
constexpr const char* kArenaFile = "arena/arena.json";
constexpr float kBossCoreRadius = 1.2f;   // world units: the boss's body at the centre
constexpr float kShipSize = 0.55f;        // world units: the ship's triangle
constexpr float kTrailTime = 0.35f;       // seconds of trail behind the ship
constexpr float kTrailWidth = 0.3f;       // world units
constexpr float kHintSize = 22;           // canvas units
constexpr int kShipOrder = 10;            // above the boss's body

// What assets/arena/arena.json authors.
struct ArenaSettings {
  std::vector<BossShape> shapes;
  float holdTime = 5;     // seconds each shape stays before the next one
  float cameraZoom = 2.5f;
  Palette palette = Palette::greys();
};

ArenaSettings ReadSettings() {
  ArenaSettings s;
  std::string path = Paths::Asset(kArenaFile);
  std::optional<std::string> text = Files::ReadText(path);
  nlohmann::json doc;
  try {
    if (text) doc = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    Log::Error(path + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object()) {
    Log::Error(path + ": cannot read the arena settings; a square is used");
    s.shapes.emplace_back();
    return s;
  }
  if (doc.contains("holdTime") && doc["holdTime"].is_number() && doc["holdTime"].get<double>() > 0)
    s.holdTime = doc["holdTime"].get<float>();
  if (doc.contains("cameraZoom") && doc["cameraZoom"].is_number() && doc["cameraZoom"].get<double>() > 0)
    s.cameraZoom = doc["cameraZoom"].get<float>();
  if (doc.contains("palette") && doc["palette"].is_array() && doc["palette"].size() == kKeyGreyCount) {
    std::array<Color, kKeyGreyCount> colors{};
    for (size_t i = 0; i < kKeyGreyCount; ++i) {
      const auto& c = doc["palette"][i];
      std::string hex = c.is_string() ? c.get<std::string>() : "";
      if (hex.size() == 7 && hex[0] == '#') colors[i] = Color::FromHex(static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16)));
      else Log::Warning(path + ": key \"palette\": entry " + std::to_string(i) + " is not \"#RRGGBB\"");
    }
    s.palette = Palette::FromColors(colors);
  }
  if (doc.contains("shapes") && doc["shapes"].is_array())
    for (const auto& name : doc["shapes"]) {
      if (!name.is_string()) continue;
      std::string error;
      if (auto shape = BossShape::Load(Paths::Asset(kArenaFolder + name.get<std::string>()), &error))
        s.shapes.push_back(std::move(*shape));
      else
        Log::Error(error);
    }
  if (s.shapes.empty()) s.shapes.emplace_back();
  return s;
}

// Runs the arena: the ship's intro flight, then a new boss shape every `holdTime` seconds, the
// ship paused while the outline is rebuilt (as a "ChangeShape" move does). It counts as the
// player's first time, so the first outline is built edge by edge while the ship flies in.
class ArenaDirector : public Component, public FirstTimeSource {
 public:
  std::vector<BossShape> shapes;
  float holdTime = 5;  // seconds
  Ref<BossPathGenerator> generator;
  Ref<PlayerMovements> ship;
  Ref<ModalWindowPanel> dialog;

  bool GetFirstTime() const override { return true; }

  void OnCreate() override { RegisterAs<FirstTimeSource>(); }
  void OnStart() override { StartRoutine(Run()); }

  void OnUpdate() override {
    // Left / Right: the previous / next movement module, swapped on the running ship.
    if (ship && (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right))) {
      constexpr PlayerMovementType kModules[] = {PlayerMovementType::Classic, PlayerMovementType::Dash,
                                                 PlayerMovementType::Ghost, PlayerMovementType::Reverse,
                                                 PlayerMovementType::Triple};
      constexpr int kCount = 5;
      int at = 0;
      while (at < kCount && kModules[at] != ship->movementType) ++at;
      at = (at % kCount + (Input::GetKeyDown(Key::Right) ? 1 : kCount - 1)) % kCount;
      ship->movementType = kModules[at];
      Log::Info("Arena: movement " + std::string(ToString(kModules[at])));
    }
    // Escape: a dialog over the frozen game.
    if (!Input::GetKeyDown(Key::Escape) || !dialog || dialog->gameObject().activeSelf()) return;
    Time::SetTimeScale(0);
    dialog->ShowAsDialog({"UI Text", "Thanks for playing"}, {"UI Text", "Age Reminder 2"},
                         [] { Time::SetTimeScale(1); }, [] { Time::SetTimeScale(1); });
  }

  Routine Run() {
    co_await WaitUntil([this] { return !ship || ship->Started(); });
    PlayerMovement* movement = ship ? ship->movement() : nullptr;
    if (!movement || !generator) co_return;
    Ref<PlayerMovement> m = movement;
    co_await movement->AnimationStart();
    if (!m) co_return;
    m->canMove = true;
    if (UIController* ui = Find<UIController>()) ui->TriggerUIEvent("playerHpShow");
    for (size_t next = 1;; ++next) {
      co_await WaitSeconds(holdTime);
      if (!m && ship) m = ship->movement();  // the module was swapped
      if (!m || !generator) co_return;
      const BossShape& shape = shapes[next % shapes.size()];
      m->PauseMovement();
      BossPathGenerator& g = *generator;
      g.defaultLineWidth = shape.lineWidth;
      RoutineHandle change;
      if (shape.customLine) {
        g.lineType = shape.lineType;
        g.closeLoop = shape.closeLoop;
        g.totalTime = shape.totalTime;
        change = g.StartRoutine(g.RegenerateCustomPath(shape.pivotPoints));
      } else {
        // A polygon after a custom outline: the drawing goes back to the polygon too.
        g.customLine = false;
        change = g.StartRoutine(g.Regenerate(shape.size, shape.rotation, shape.numVertex, shape.totalTime));
      }
      co_await change;
      if (!m && ship) m = ship->movement();
      m->ResumeMovement();
    }
  }
};

}  // namespace

void BuildArenaScene(World& w) {
  ArenaSettings settings = ReadSettings();
  w.Service<PaletteState>().current = settings.palette;
  // The stored setting "palette" shows one of the game's palettes instead (F1: the next one).
  w.CreateObject("PaletteManager")->AddComponent<PaletteManager>()->startPalette = Settings::GetInt("palette", -1);

  GameObject* rig = w.CreateObject("Camera Rig");
  rig->transform().SetPosition({0, 0, -100});
  w.CreateObject("Main Camera", rig)->AddComponent<Camera>()->SetZoom(settings.cameraZoom);

  // The director first: the boss's generator asks it for the first-time flag at creation.
  GameObject* directorObj = w.CreateObject("Arena");
  auto* director = directorObj->AddComponent<ArenaDirector>();
  director->shapes = settings.shapes;
  director->holdTime = settings.holdTime;

  // The boss: its generator is created with the first shape's settings in place.
  GameObject* boss = w.CreateObject("Boss");
  boss->SetTag("Boss");
  boss->SetActive(false);  // components wait for the shape before their creation runs
  GameObject* sprite = w.CreateObject("Sprite", boss);
  auto* body = sprite->AddComponent<SpriteRenderer>();
  body->shape = Shape::Circle(kBossCoreRadius);
  body->color = KeyColor(GameGreys::Outline);  // the arena's grey: never mistaken for an attack
  w.CreateObject("Edge", boss)->AddComponent<EdgeCollider2D>();
  boss->AddComponent<Boss>();
  auto* generator = boss->AddComponent<BossPathGenerator>();
  settings.shapes.front().ApplyTo(*generator);
  boss->SetActive(true);
  director->generator = generator;

  // The ship, below the screen until its intro flight.
  GameObject* shipObj = w.CreateObject("Player");
  shipObj->SetTag("Player");
  shipObj->transform().SetPosition({-22, -13, 0});
  auto* hull = shipObj->AddComponent<SpriteRenderer>();
  hull->shape = Shape::RegularPolygon(3, kShipSize);
  hull->color = KeyColor(GameGreys::Player);
  hull->sortingOrder = kShipOrder;
  auto* trail = shipObj->AddComponent<TrailRenderer>();
  trail->time = kTrailTime;
  trail->startWidth = kTrailWidth;
  trail->startColor = KeyColor(GameGreys::Player);
  trail->endColor = KeyColor(GameGreys::Player, 0.0f);
  auto* movements = shipObj->AddComponent<PlayerMovements>();
  movements->loadFromSave = false;
  movements->movementType = PlayerMovementType::Classic;
  movements->UseAuthoredRecords();
  director->ship = movements;

  // The HUD root with the event bus, a line of help and the dialog.
  GameObject* hud = w.CreateObject("HUD");
  hud->AddComponent<Canvas>();
  GameObject* hint = w.CreateObject("Hint", hud);
  auto* hrt = hint->AddComponent<RectTransform>();
  hrt->SetAnchors({0, 0}, {1, 0});
  hrt->pivot = {0.5f, 0};
  hrt->anchoredPosition = {0, 12};
  hrt->sizeDelta = {0, 32};
  Text* help = hint->AddComponent<Text>();
  help->SetText("Space / click / gamepad: the module    Left / Right: change module    Esc: dialog");
  help->fontSize = kHintSize;
  help->alignment = TextAlign::Center;
  help->color = KeyColor(GameGreys::UI, 0.7f);
  help->raycastTarget = false;
  ModalWindowPanel::RegisterTemplate();
  GameObject* panel = Instantiate(*Templates::Find(ModalWindowPanel::TEMPLATE), hud);
  director->dialog = panel->GetComponent<ModalWindowPanel>();
  GameObject* playerUi = w.CreateObject("PlayerUI", hud);
  playerUi->AddComponent<RectTransform>()->Stretch();
  GameObject* hpPlace = w.CreateObject("PlayerHP", playerUi);
  auto* hpRect = hpPlace->AddComponent<RectTransform>();
  hpRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  hpRect->anchoredPosition = {0, 70};
  hpRect->sizeDelta = {320, 24};
  PlayerHud::Build(*playerUi, hpPlace);
  hud->AddComponent<UIController>();
  hud->GetComponent<UIController>()->playerUI = playerUi;
}

}  // namespace rr::app
