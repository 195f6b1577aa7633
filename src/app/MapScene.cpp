#include "app/MapScene.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "enemies/UI_BossDifficultyIndicator.h"
#include "fight/LevelLookup.h"
#include "fight/SceneMng.h"
#include "online/AdManager.h"
#include "online/LeaderboardManager.h"
#include "online/UI_Leaderboard.h"
#include "online/UI_Leaderboard_Container.h"
#include "online/UI_Leaderboard_Entry.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/text/LocalizedText.h"
#include "platform/text/Text.h"
#include "platform/text/WorldText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraController.h"
#include "presentation/GameGreys.h"
#include "presentation/HighlightManager.h"
#include "progress/CheckCompletedLevels.h"
#include "progress/DataManager.h"
#include "progress/LevelCluster.h"
#include "progress/LevelClusterProgression.h"
#include "progress/LevelNode.h"
#include "progress/LevelNodeLabel.h"
#include "progress/LineCollider.h"
#include "progress/MapData.h"
#include "progress/ModuleUnlocker.h"
#include "progress/ModulePageInfo.h"
#include "progress/PaletteManager.h"
#include "progress/UnlockableBase.h"
#include "ui/MissionSelectMovement.h"
#include "ui/ModalWindowPanel.h"
#include "ui/StaticLabel.h"
#include "ui/UI_ClusterInfo.h"
#include "ui/UI_LevelSelectManager.h"
#include "ui/UI_MissionSelectRanking.h"
#include "ui/UI_PauseButton.h"
#include "ui/UI_OptionsMenu.h"
#include "ui/UI_PauseScreen.h"
#include "ui/UI_ProgItem.h"
#include "ui/UI_Slide.h"

namespace rr::app {

namespace {
// The look of the map, in world units (16 pixels a unit before the zoom).
constexpr float kCameraZoom = 2;          // 32 pixels a unit: the map reads at 1280 × 720
constexpr float kNodeRadius = 1.0f;
constexpr float kCursorSize = 0.55f;      // the cursor's triangle
constexpr float kCursorHitRadius = 0.3f;
constexpr float kCheckSize = 0.4f;
constexpr float kLockSize = 0.45f;
constexpr float kLabelSize = 0.7f;        // the level number on the node
constexpr float kLineWidth = 0.18f;
constexpr float kClusterLabelSize = 0.8f;
constexpr float kClusterLabelRise = 2.6f; // above the cluster's middle
constexpr float kDragMargin = 6;          // how far past the outermost nodes the map drags
constexpr int kLineOrder = -1, kNodeOrder = 0, kCursorOrder = 20;
constexpr const char* kLineTemplate = "LevelNodeLine";
constexpr const char* kRowTemplate = "UI_LeaderboardRow";
constexpr const char* kNodeUiTemplate = "UI_LevelNode";
// The interface, in canvas units of the 1280 × 720 reference screen.
constexpr float kTitleSize = 40, kBodySize = 26, kSmallSize = 22, kButtonLabel = 28;
constexpr float kButtonW = 200, kButtonH = 64, kPlayW = 240, kPlayH = 80;
constexpr float kSlideAway = 320;         // how far panels and buttons slide out
constexpr int kDialogOrder = 500, kInterfaceOrder = 100;

GameObject* Node(GameObject* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 at, Vector2 size) {
  GameObject* g = parent->world().CreateObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->pivot = pivot;
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return g;
}

Text* AddText(GameObject* g, float size, KeyGrey grey, TextAlign align = TextAlign::Center) {
  auto* t = g->AddComponent<Text>();
  t->fontSize = size;
  t->alignment = align;
  t->verticalAlignment = TextVerticalAlign::Middle;
  t->color = KeyColor(grey);
  t->raycastTarget = false;
  return t;
}

Button* AddButton(GameObject* parent, const char* name, const char* key, Vector2 anchor, Vector2 at, Vector2 size,
                  Vector2 closedOffset) {
  GameObject* g = Node(parent, name, anchor, {0.5f, 0.5f}, at, size);
  auto* face = g->AddComponent<Image>();
  face->color = KeyColor(GameGreys::Outline);
  auto* button = g->AddComponent<Button>();
  button->targetGraphic = face;
  GameObject* label = Node(g, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  AddText(label, kButtonLabel, GameGreys::UI);
  label->AddComponent<StaticLabel>()->key = key;
  auto* slide = g->AddComponent<UI_Slide>();
  slide->closePos = at + closedOffset;
  return button;
}

CanvasGroup* Screen(GameObject* parent, const char* name, float backdropAlpha) {
  GameObject* g = parent->world().CreateObject(name, parent);
  g->AddComponent<RectTransform>()->Stretch();
  auto* group = g->AddComponent<CanvasGroup>();
  if (backdropAlpha > 0) {
    GameObject* bg = parent->world().CreateObject("Backdrop", g);
    bg->AddComponent<RectTransform>()->Stretch();
    bg->AddComponent<Image>()->color = KeyColor(GameGreys::Background, backdropAlpha);
  }
  return group;
}

void RegisterTemplates() {
  Templates::Register({kLineTemplate, [](GameObject& root) {
                         auto* line = root.AddComponent<LineRenderer>();
                         line->startWidth = line->endWidth = kLineWidth;
                         line->startColor = line->endColor = KeyColor(GameGreys::Outline);
                         line->SetPositions({{0, 0, 0}, {0, 0, 0}});
                         line->sortingOrder = kLineOrder;
                         root.AddComponent<LineCollider>();
                       }});
  Templates::Register({UI_ClusterInfo::LINE_TEMPLATE, [](GameObject& root) {
                         auto* rt = root.AddComponent<RectTransform>();
                         rt->sizeDelta = {270, 34};
                         GameObject* t = root.world().CreateObject("Text", &root);
                         t->AddComponent<RectTransform>()->Stretch();
                         auto* item = root.AddComponent<UI_ProgItem>();
                         item->txt = AddText(t, kSmallSize, GameGreys::UI, TextAlign::Left);
                       }});
  Templates::Register({kRowTemplate, [](GameObject& root) {
                         auto* rt = root.AddComponent<RectTransform>();
                         rt->sizeDelta = {560, 40};
                         auto* entry = root.AddComponent<UI_Leaderboard_Entry>();
                         GameObject* panel = Node(&root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 40});
                         panel->AddComponent<Image>()->color = KeyColor(GameGreys::Outline, 0.6f);
                         panel->SetActive(false);
                         entry->panel = panel;
                         GameObject* medal = Node(&root, "Medal", {0, 0.5f}, {0.5f, 0.5f}, {20, 0}, {22, 22});
                         auto* m = medal->AddComponent<Image>();
                         entry->symbol = m;
                         entry->gold = KeyColor(GameGreys::Extra);
                         entry->silver = KeyColor(GameGreys::UI);
                         entry->bronze = KeyColor(GameGreys::Enemy);
                         entry->rankField = AddText(Node(&root, "Rank", {0, 0.5f}, {0, 0.5f}, {40, 0}, {60, 40}), kBodySize,
                                                    GameGreys::UI, TextAlign::Left);
                         entry->usernameField = AddText(Node(&root, "Name", {0, 0.5f}, {0, 0.5f}, {100, 0}, {280, 40}),
                                                        kBodySize, GameGreys::UI, TextAlign::Left);
                         entry->timeField = AddText(Node(&root, "Time", {1, 0.5f}, {1, 0.5f}, {-10, 0}, {160, 40}),
                                                    kBodySize, GameGreys::Extra, TextAlign::Right);
                       }});
  // The copy of a node that grows over the screen on the way to a level.
  Templates::Register({kNodeUiTemplate, [](GameObject& root) {
                         auto* rt = root.AddComponent<RectTransform>();
                         rt->sizeDelta = {kNodeRadius * 2 * 16 * kCameraZoom, kNodeRadius * 2 * 16 * kCameraZoom};
                         auto* img = root.AddComponent<Image>();
                         img->color = KeyColor(GameGreys::Outline);
                         img->raycastTarget = false;
                         GameObject* check = Node(&root, "Checkmark", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
                         check->AddComponent<Image>()->color = KeyColor(GameGreys::Extra);
                       }});
}

// ---- The map -----------------------------------------------------------------------------

// A tagged shape with a trigger disc: a node or the cursor.
GameObject* TriggerShape(World& w, const std::string& name, GameObject* parent, const char* tag, Shape shape,
                         KeyGrey grey, int order, float hitRadius) {
  GameObject* g = w.CreateObject(name, parent);
  g->SetTag(tag);
  auto* sprite = g->AddComponent<SpriteRenderer>();
  sprite->shape = shape;
  sprite->color = KeyColor(grey);
  sprite->sortingOrder = order;
  auto* hit = g->AddComponent<CircleCollider2D>();
  hit->SetRadius(hitRadius);
  hit->SetTrigger(true);
  return g;
}

LevelNode* MakeNode(World& w, GameObject* parent, const MapNodeSpec& spec) {
  GameObject* g = TriggerShape(w, LevelNode::NAME_PREFIX + std::to_string(spec.levelId), parent, LevelNode::TAG,
                               Shape::RegularPolygon(6, kNodeRadius), GameGreys::Outline, kNodeOrder, kNodeRadius);
  g->transform().SetPosition({spec.position.x, spec.position.y, 0});
  auto* node = g->AddComponent<LevelNode>();
  node->levelId = spec.levelId;
  node->difficulty = spec.difficulty;
  node->sceneName = spec.sceneName;
  for (const UnlockSpec& u : spec.unlocks) node->unlocks.push_back(MakeUnlockable(u));
  node->applyPalette = spec.applyPalette;
  node->forceLoadout = spec.forceLoadout;
  node->playerAttack = spec.playerAttack;
  node->playerMovement = spec.playerMovement;
  node->overrideCameraOffset = spec.overrideCameraOffset;
  node->cameraOffset = spec.cameraOffset;
  node->levelNodeLine = kLineTemplate;
  // The number, upright whatever the node's turn: a child of its own under the map, kept on the node.
  GameObject* label = w.CreateObject("Label", g);
  auto* text = label->AddComponent<WorldText>();
  text->fontSize = kLabelSize;
  text->color = KeyColor(GameGreys::Background);
  text->sortingOrder = kNodeOrder + 2;
  text->SetText(spec.levelId == MapData::TUTORIAL_LEVEL ? "T" : std::to_string(spec.levelId));
  label->AddComponent<LevelNodeLabel>();
  GameObject* check = w.CreateObject(LevelNode::CHECKMARK, g);
  check->transform().SetLocalPosition({kNodeRadius * 0.75f, kNodeRadius * 0.75f, 0});
  check->transform().SetLocalScale(Vector3{0, 0, 1});
  auto* mark = check->AddComponent<SpriteRenderer>();
  mark->shape = Shape::Circle(kCheckSize);
  mark->color = KeyColor(GameGreys::Extra);
  mark->sortingOrder = kNodeOrder + 3;
  // The padlock of a locked node: a body and its shackle, under the upright number.
  GameObject* lock = w.CreateObject(LevelNode::LOCK, label);
  lock->transform().SetLocalPosition({kNodeRadius * 0.8f, -kNodeRadius * 0.8f, 0});
  auto* body = lock->AddComponent<SpriteRenderer>();
  body->shape = Shape::Square(kLockSize);
  body->color = KeyColor(GameGreys::Enemy);
  body->sortingOrder = kNodeOrder + 4;
  GameObject* shackle = w.CreateObject("Shackle", lock);
  shackle->transform().SetLocalPosition({0, kLockSize * 0.5f, 0});
  auto* ring = shackle->AddComponent<SpriteRenderer>();
  ring->shape = Shape::Ring(kLockSize * 0.4f, kLockSize * 0.22f);
  ring->color = KeyColor(GameGreys::Enemy);
  ring->sortingOrder = kNodeOrder + 4;
  return node;
}

// Nodes in file order; a cluster's nodes go together, in the cluster's order, where its first
// node is met.
void BuildMap(World& w, GameObject* root, const MapData& map) {
  std::map<int32_t, LevelNode*> nodes;
  std::map<std::string, LevelCluster*> clusters;
  for (const MapNodeSpec& spec : map.nodes) {
    if (nodes.count(spec.levelId)) continue;
    const MapClusterSpec* c = map.ClusterOf(spec.levelId);
    if (!c) {
      nodes[spec.levelId] = MakeNode(w, root, spec);
      continue;
    }
    GameObject* cg = w.CreateObject(c->name, root);
    cg->SetTag(LevelCluster::TAG);
    auto* cluster = cg->AddComponent<LevelCluster>();
    clusters[c->name] = cluster;
    for (int32_t id : c->nodes) {
      LevelNode* n = MakeNode(w, cg, *map.FindNode(id));
      nodes[id] = n;
      cluster->nodes.push_back(n);
    }
    for (const UnlockSpec& u : c->unlocks) cluster->unlocks.push_back(MakeUnlockable(u));
    cluster->unlocksText = c->unlocksText;
    // The counter beside the cluster, and the nudge toward its first open node.
    Vector2 middle;
    for (int32_t id : c->nodes) middle += map.FindNode(id)->position;
    middle = middle * (1.0f / static_cast<float>(std::max<size_t>(1, c->nodes.size())));
    GameObject* counter = w.CreateObject("Progression", cg);
    counter->transform().SetPosition({middle.x, middle.y + kClusterLabelRise, 0});
    auto* label = counter->AddComponent<WorldText>();
    label->fontSize = kClusterLabelSize;
    label->color = KeyColor(GameGreys::UI, 0);
    auto* progression = counter->AddComponent<LevelClusterProgression>();
    progression->label = label;
    progression->nodeToCheck = cluster->nodes.empty() ? nullptr : cluster->nodes.front().get();
    for (const Ref<LevelNode>& n : cluster->nodes) progression->clusterNodes.push_back(n);
    progression->neededToUnlock = static_cast<int32_t>(c->nodes.size());
  }
  for (const MapNodeSpec& spec : map.nodes)
    for (int32_t next : spec.nextNodes) {
      nodes[spec.levelId]->nextNodes.push_back(nodes[next]);
      nodes[next]->prevNodes.push_back(nodes[spec.levelId]);
    }
  GameObject* unlockerObj = w.CreateObject("ModuleUnlocker", root);
  auto* unlocker = unlockerObj->AddComponent<ModuleUnlocker>();
  for (const UnlockSpec& u : map.moduleUnlocks) unlocker->unlocks.push_back(MakeUnlockable(u));
  unlocker->unlockCount = map.moduleUnlockCount;
}

GameObject* BuildCursor(World& w) {
  return TriggerShape(w, "Player", nullptr, "Player", Shape::RegularPolygon(3, kCursorSize), GameGreys::Player,
                      kCursorOrder, kCursorHitRadius);
}

// ---- The interface -----------------------------------------------------------------------

void BuildMapScreen(World& w, GameObject* canvas, UI_LevelSelectManager& ui) {
  GameObject* panels = w.CreateObject("ScreenMap", canvas);
  panels->AddComponent<RectTransform>()->Stretch();
  ui.screenMap = panels;
  // The level's name, status and difficulty, top left.
  GameObject* info = Node(panels, "LevelInfo", {0, 1}, {0, 1}, {30, -24}, {460, 150});
  info->AddComponent<UI_Slide>()->closePos = {30 - kSlideAway * 2, -24};
  ui.bossName = AddText(Node(info, "Name", {0, 1}, {0, 1}, {0, 0}, {460, 52}), kTitleSize, GameGreys::UI, TextAlign::Left);
  ui.timeText = AddText(Node(info, "Status", {0, 1}, {0, 1}, {0, -52}, {460, 34}), kBodySize, GameGreys::Enemy,
                        TextAlign::Left);
  GameObject* pips = Node(info, "Difficulty", {0, 1}, {0, 1}, {0, -96}, {300, 18});
  auto* indicator = pips->AddComponent<UI_BossDifficultyIndicator>();
  for (int i = 0; i < UI_BossDifficultyIndicator::MAX_DIFFICULTY; ++i) {
    GameObject* pip = Node(pips, "Pip", {0, 0.5f}, {0, 0.5f}, {static_cast<float>(i) * 26.0f, 0}, {18, 18});
    pip->AddComponent<Image>()->color = KeyColor(GameGreys::Extra);
    indicator->difficultyBlocks.push_back(pip);
  }
  ui.bossDifficultyIndicator = indicator;
  // Best time and rank, sliding in under it.
  GameObject* ranking = Node(panels, "Ranking", {0, 1}, {0, 1}, {30, -180}, {360, 60});
  auto* rank = ranking->AddComponent<UI_MissionSelectRanking>();
  rank->showPosition = {30, -180};
  rank->hidePosition = {30 - kSlideAway * 2, -180};
  rank->timeText = AddText(Node(ranking, "Time", {0, 0.5f}, {0, 0.5f}, {0, 0}, {220, 60}), kTitleSize, GameGreys::UI,
                           TextAlign::Left);
  rank->rankText = AddText(Node(ranking, "Rank", {0, 0.5f}, {0, 0.5f}, {240, 0}, {80, 60}), kTitleSize * 1.3f,
                           GameGreys::Extra);
  ui.bossRanking = rank;
  // The cluster panel, right.
  GameObject* clusterPanel = Node(panels, "ClusterInfo", {1, 1}, {1, 1}, {-24, -24}, {440, 190});
  clusterPanel->AddComponent<Image>()->color = KeyColor(GameGreys::Outline, 0.35f);
  auto* cluster = clusterPanel->AddComponent<UI_ClusterInfo>();
  cluster->hidePos = {-24 + kSlideAway + 160, -24};
  // The numbers lean by a few degrees around a quarter turn as they count; their frame turns
  // them back, so they read upright with a wobble.
  GameObject* frame = Node(clusterPanel, "NumbersFrame", {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {60, 60});
  frame->transform().SetLocalEulerAngles({0, 0, -UI_ClusterInfo::NUMBER_TILT});
  GameObject* numbers = Node(frame, "Numbers", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
  AddText(Node(numbers, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 60}), kBodySize, GameGreys::UI);
  cluster->progressNumbers = numbers;
  GameObject* barBack = Node(clusterPanel, "BarBack", {0, 0.5f}, {0.5f, 0}, {80, -80}, {16, 160});
  barBack->AddComponent<Image>()->color = KeyColor(GameGreys::Outline, 0.5f);
  GameObject* bar = Node(clusterPanel, "Bar", {0, 0.5f}, {0.5f, 0}, {80, -80}, {16, 160});
  bar->AddComponent<Image>()->color = KeyColor(GameGreys::Extra);
  cluster->bar = bar;
  GameObject* lines = Node(clusterPanel, "Unlocks", {0, 0.5f}, {0, 0.5f}, {104, 0}, {330, 150});
  auto* layout = lines->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 8;
  cluster->progNodes = lines;
  ui.levelClusterInfo = cluster;

  // The buttons, bottom.
  GameObject* buttons = w.CreateObject("ScreenMapButtons", canvas);
  buttons->AddComponent<RectTransform>()->Stretch();
  ui.screenMapButtons = buttons;
  World* world = &w;
  Button* play = AddButton(buttons, "Play", "Play", {0.5f, 0}, {0, 70}, {kPlayW, kPlayH}, {0, -kSlideAway});
  play->onClick.AddListener([world] {
    if (auto* m = world->Find<UI_LevelSelectManager>()) m->LoadSelectedLevel();
  });
  ui.playButton = play;
  Button* loadout = AddButton(buttons, "Loadout", "Loadout", {0.5f, 0}, {-260, 70}, {kButtonW, kButtonH}, {0, -kSlideAway});
  loadout->onClick.AddListener([world] {
    if (auto* m = world->Find<UI_LevelSelectManager>()) {
      m->MapClose();
      m->LoadoutOpen();
    }
  });
  ui.openLoadout = &loadout->gameObject();
  Button* board = AddButton(buttons, "Leaderboard", "Leaderboard", {0.5f, 0}, {260, 70}, {kButtonW, kButtonH},
                            {0, -kSlideAway});
  board->onClick.AddListener([world] {
    if (auto* m = world->Find<UI_LevelSelectManager>()) {
      m->MapClose();
      m->OpenHighscores();
    }
  });
  ui.openLeaderboardButton = &board->gameObject();
  Button* centre = AddButton(canvas, "Centre", "Centre", {1, 0}, {-130, 70}, {kButtonW, kButtonH}, {kSlideAway, 0});
  centre->onClick.AddListener([world] {
    if (auto* camera = world->Find<CameraController>()) camera->SetStateFollowing();
  });
  ui.centerPlayerButton = &centre->gameObject();
  GameObject* rental = Node(canvas, "RentalTracker", {0, 0}, {0, 0}, {30, 30}, {300, 40});
  rental->AddComponent<UI_Slide>()->closePos = {30 - kSlideAway * 2, 30};
  ui.rentalTracker = rental;
  Button* unlockAll = AddButton(canvas, "UnlockEverything", "Unlock Everything", {0, 0}, {150, 140}, {kButtonW, kButtonH},
                                {-kSlideAway, 0});
  unlockAll->onClick.AddListener([world] {
    if (auto* m = world->Find<UI_LevelSelectManager>()) m->UnlockEverything();
  });
  ui.unlockEverythingButton = &unlockAll->gameObject();
}

Button* BackButton(World& w, GameObject* parent) {
  World* world = &w;
  Button* back = AddButton(parent, "Back", "Back", {0.5f, 0}, {0, 70}, {kButtonW, kButtonH}, {0, -kSlideAway});
  back->onClick.AddListener([world] {
    if (auto* m = world->Find<UI_LevelSelectManager>()) m->Back();
  });
  return back;
}

void BuildOtherScreens(World& w, GameObject* canvas, UI_LevelSelectManager& ui) {
  World* world = &w;
  // The dark overlay behind the loadout and the swap screen.
  GameObject* fade = w.CreateObject("LoadoutFade", canvas);
  fade->AddComponent<RectTransform>()->Stretch();
  auto* fadeImage = fade->AddComponent<Image>();
  fadeImage->color = KeyColor(GameGreys::Background, 0);
  fadeImage->raycastTarget = false;
  ui.screenLoadoutFade = fadeImage;

  CanvasGroup* loadout = Screen(canvas, "Loadout", 0);
  ui.loadoutInfo = loadout;
  AddText(Node(&loadout->gameObject(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -40}, {600, 60}), kTitleSize, GameGreys::UI)
      ->gameObject().AddComponent<StaticLabel>()->key = "Loadout";
  // Each module: a caption, its name and, while rented, the fights left.
  auto module = [&](const char* name, const char* caption, float x, Ref<Text>& nameText, Ref<Text>& rentText) {
    GameObject* column = Node(&loadout->gameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 190}, {360, 120});
    AddText(Node(column, "Caption", {0.5f, 1}, {0.5f, 1}, {0, 0}, {360, 30}), kSmallSize, GameGreys::Outline)
        ->gameObject().AddComponent<StaticLabel>()->key = caption;
    nameText = AddText(Node(column, "Name", {0.5f, 1}, {0.5f, 1}, {0, -32}, {360, 44}), kTitleSize, GameGreys::UI);
    rentText = AddText(Node(column, "Rental", {0.5f, 1}, {0.5f, 1}, {0, -80}, {360, 30}), kSmallSize, GameGreys::Extra);
    rentText->gameObject().SetActive(false);
  };
  module("Attack", "Loadout Attack", -260, ui.attackName, ui.rentalLoadoutLabelAttack);
  module("Movement", "Loadout Movement", 260, ui.moveName, ui.rentalLoadoutLabelMovement);
  GameObject* loadoutButtons = w.CreateObject("LoadoutButtons", &loadout->gameObject());
  loadoutButtons->AddComponent<RectTransform>()->Stretch();
  ui.screenLoadoutButtons = loadoutButtons;
  BackButton(w, loadoutButtons);
  Button* swapAttack = AddButton(loadoutButtons, "SwapAttack", "Swap Attack", {0.5f, 0}, {-260, 70}, {kButtonW, kButtonH},
                                 {0, -kSlideAway});
  swapAttack->onClick.AddListener([world] {
    if (auto* m = world->Find<UI_LevelSelectManager>()) m->ModuleSwapOpen(0);
  });
  Button* swapMove = AddButton(loadoutButtons, "SwapMove", "Swap Movement", {0.5f, 0}, {260, 70}, {kButtonW, kButtonH},
                               {0, -kSlideAway});
  swapMove->onClick.AddListener([world] {
    if (auto* m = world->Find<UI_LevelSelectManager>()) m->ModuleSwapOpen(1);
  });
  ui.swapMoveButton = &swapMove->gameObject();

  CanvasGroup* swap = Screen(canvas, "ModuleSwap", 0);
  ui.moduleSwapScreen = swap;
  BackButton(w, &swap->gameObject());

  CanvasGroup* board = Screen(canvas, "Leaderboard", 0.9f);
  ui.leaderboardScreen = board;
  GameObject* boardRoot = &board->gameObject();
  ui.leaderboardHeader = AddText(Node(boardRoot, "Header", {0.5f, 1}, {0.5f, 1}, {0, -30}, {800, 60}), kTitleSize,
                                 GameGreys::UI);
  auto list = [&](const char* name, float y, float height) {
    GameObject* g = Node(boardRoot, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {560, height});
    auto* v = g->AddComponent<VerticalLayoutGroup>();
    v->spacing = 4;
    g->AddComponent<UI_Leaderboard_Container>();
    return g;
  };
  ui.leaderboardTopEntryContainer = list("Top", -110, 200);
  ui.leaderboardAroundEntryContainer = list("AroundPlayer", -340, 260);
  GameObject* loader = Node(boardRoot, "Loading", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
  AddText(loader, kTitleSize, GameGreys::Extra)->gameObject().AddComponent<StaticLabel>()->key = "Loading";
  auto* screen = boardRoot->AddComponent<UI_Leaderboard>();
  screen->LeaderboardLoader = loader;
  loader->SetActive(false);
  ui.leaderboardLoader = screen;
  ui.rowTemplate = kRowTemplate;
  BackButton(w, boardRoot);

  GameObject* fader = w.CreateObject("HighlightFader", canvas);
  fader->AddComponent<RectTransform>()->Stretch();
  auto* faderImage = fader->AddComponent<Image>();
  faderImage->color = KeyColor(GameGreys::Background, 0);
  fader->SetActive(false);
  ui.highlightFader = faderImage;
}

void BuildInterface(World& w, const MapData& map) {
  GameObject* canvasObj = w.CreateObject("MapUI");
  canvasObj->SetTag(SceneMng::MAP_UI_TAG);
  auto* canvas = canvasObj->AddComponent<Canvas>();
  canvas->sortingOrder = kInterfaceOrder;
  canvasObj->AddComponent<RectTransform>()->Stretch();
  canvasObj->SetActive(false);  // the manager's creation waits for its pieces
  auto* ui = canvasObj->AddComponent<UI_LevelSelectManager>();
  ui->globalCanvasGroup = canvasObj->AddComponent<CanvasGroup>();
  ui->map = &map;
  std::vector<std::string> problems;
  ui->modulePages = ModulePageInfo::Load(Paths::Asset(ModulePageInfo::ASSET), problems);
  for (const std::string& p : problems) Log::Warning(p);
#ifndef NDEBUG
  ui->debugBuild = true;
#endif
  BuildMapScreen(w, canvasObj, *ui);
  BuildOtherScreens(w, canvasObj, *ui);
  UI_PauseButton::RegisterTemplate();
  Instantiate(*Templates::Find(UI_PauseButton::TEMPLATE), canvasObj)->GetComponent<UI_PauseButton>()->inMenu = true;
  // The pause screen keeps its own canvas: the map's group stops taking input while it shows.
  UI_PauseScreen::RegisterTemplate();
  Instantiate(*Templates::Find(UI_PauseScreen::TEMPLATE))->GetComponent<UI_PauseScreen>()->inMenu = true;
  UI_OptionsMenu::RegisterTemplate();  // opened from the pause screen
  Instantiate(*Templates::Find(UI_OptionsMenu::TEMPLATE));

  GameObject* dialogCanvas = w.CreateObject("Dialogs");
  auto* dc = dialogCanvas->AddComponent<Canvas>();
  dc->sortingOrder = kDialogOrder;
  ModalWindowPanel::RegisterTemplate();
  GameObject* dialog = Instantiate(*Templates::Find(ModalWindowPanel::TEMPLATE), dialogCanvas);
  ui->modalWindowPanel = dialog->GetComponentInChildren<ModalWindowPanel>(true);
  ui->leaderboardLoader->modalWindowPanel = ui->modalWindowPanel;
  canvasObj->SetActive(true);
}

// ---- A map that cannot be shown -----------------------------------------------------------

void BuildMapError(World& w, const std::vector<std::string>& problems) {
  w.CreateObject("Main Camera")->AddComponent<Camera>();
  GameObject* canvas = w.CreateObject("MapError");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();
  AddText(Node(canvas, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {1100, 60}), kTitleSize, GameGreys::Enemy)
      ->SetText("The map cannot be shown");
  Text* detail = AddText(Node(canvas, "Detail", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1100, 160}), kSmallSize,
                         GameGreys::UI);
  detail->SetText(problems.empty() ? "" : problems.back());
  detail->wordWrap = true;
}

// The map's data lives as long as the scene that was built from it.
class MapDataHolder : public Component {
 public:
  MapData data;
};
}  // namespace

void BuildMapScene(World& w) {
  std::vector<std::string> problems;
  std::optional<MapData> read = MapData::Load(Paths::Asset(MapData::ASSET), LevelLookup::Default(), problems);
  for (const std::string& p : problems) Log::Warning(p);
  if (!read) {
    Log::Error("Map: " + (problems.empty() ? std::string("no map") : problems.back()));
    BuildMapError(w, problems);
    return;
  }
  BuildMapScene(w, *read);
}

void BuildMapScene(World& w, const MapData& data) {
  RegisterTemplates();
  SceneMng::AddTo(w);
  if (auto* scenes = w.Find<SceneMng>(); scenes && scenes->levelNodeUi.empty()) scenes->levelNodeUi = kNodeUiTemplate;
  LeaderboardManager::AddTo(w);
  AdManager::AddTo(w);

  GameObject* holderObj = w.CreateObject("MapData");
  auto* holder = holderObj->AddComponent<MapDataHolder>();
  holder->data = data;
  const MapData& map = holder->data;

  // Managers first: the save is read when the data manager is created.
  GameObject* managers = w.CreateObject("Managers");
  w.CreateObject("DataManager", managers)->AddComponent<DataManager>();
  w.CreateObject("PaletteManager", managers)->AddComponent<PaletteManager>();
  GameObject* highlightObj = w.CreateObject("HighlightManager", managers);
  auto* highlight = highlightObj->AddComponent<HighlightManager>();
  GameObject* backdrop = w.CreateObject("Backdrop", highlightObj);
  auto* shade = backdrop->AddComponent<SpriteRenderer>();
  shade->shape = Shape::Square(400);
  shade->color = KeyColor(GameGreys::Background, 0);
  shade->SetSortingLayer(HighlightManager::LAYER);
  shade->sortingOrder = 0;
  backdrop->SetActive(false);
  highlight->backdrop = shade;

  BuildInterface(w, map);

  GameObject* root = w.CreateObject("Map");
  root->SetActive(false);
  BuildMap(w, root, map);
  GameObject* cursor = BuildCursor(w);
  auto* movement = root->AddComponent<MissionSelectMovement>();
  movement->player = cursor;
  movement->uiManager = w.Find<UI_LevelSelectManager>();
  root->AddComponent<CheckCompletedLevels>();
  root->SetActive(true);

  // The camera follows the cursor; a drag moves it within the map's bounds.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const MapNodeSpec& n : map.nodes) {
    lo = {std::min(lo.x, n.position.x), std::min(lo.y, n.position.y)};
    hi = {std::max(hi.x, n.position.x), std::max(hi.y, n.position.y)};
  }
  GameObject* rig = w.CreateObject("Camera Rig");
  rig->transform().SetPosition({0, 0, CameraController::RIG_Z});
  w.CreateObject("Main Camera", rig)->AddComponent<Camera>()->SetZoom(kCameraZoom);
  auto* camera = rig->AddComponent<CameraController>();
  camera->ApplyAuthored(Paths::Asset(CameraController::AUTHORED_FILE));
  camera->cameraType = CameraType::Overworld;
  camera->zoom = kCameraZoom;
  camera->mobilePlatform = true;  // the map drags under the pointer on every platform
  camera->minX = lo.x - kDragMargin;
  camera->maxX = hi.x + kDragMargin;
  camera->minY = lo.y - kDragMargin;
  camera->maxY = hi.y + kDragMargin;
}

}  // namespace rr::app
