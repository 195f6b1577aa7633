#include "ui/UI_ModuleSwapScreen.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "fight/LevelLookup.h"
#include "fight/SceneMng.h"
#include "online/AdManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/core/Input.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VideoImage.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/GameGreys.h"
#include "progress/DataManager.h"
#include "progress/LevelNode.h"
#include "progress/MapData.h"
#include "ui/FlexibleGridLayout.h"
#include "ui/ModalWindowPanel.h"
#include "ui/ScreenLayout.h"
#include "ui/TabButton.h"
#include "ui/TabGroup.h"
#include "ui/UI_LevelSelectManager.h"
#include "ui/UI_ModulePage.h"

namespace rr {

namespace {
// The layout, in canvas units of the 1280 × 720 reference screen.
constexpr Vector2 kTabsAt{0, 255}, kTabsSize{1140, 96};
constexpr float kTabSpacing = 6;
constexpr Vector2 kPageAt{0, -20}, kPageSize{1140, 450};
constexpr float kPageAlpha = 0.35f;                // the page's backdrop
constexpr Vector2 kVideoAt{-290, 0}, kVideoSize{480, 270};  // the clips' own size
constexpr float kVideoFrame = 8;                    // the dark frame around the clip
constexpr float kColumnX = 265, kColumnWidth = 520; // the text and buttons, right of the clip
constexpr float kNameSize = 44, kBodySize = 24, kCaptionSize = 26, kButtonLabel = 26;
constexpr Vector2 kButtonsSize{kColumnWidth, 110};
constexpr float kButtonSpacing = 20;
constexpr float kLevelsValueWidth = 90;             // the "3/5" of a locked page

using ScreenLayout::Node;

Text* LeftText(GameObject* g, float size, KeyGrey grey, const char* key = nullptr) {
  Text* t = ScreenLayout::AddText(g, size, grey, key);
  t->alignment = TextAlign::Left;
  return t;
}

// "Levels completed 3/5", right of the locked caption: the count is the object's own text.
void BuildLevelsNeeded(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  ScreenLayout::AddText(&root, kCaptionSize, GameGreys::Extra)->alignment = TextAlign::Right;
  GameObject* label = Node(&root, "Label", {-kLevelsValueWidth / 2, 0}, {kColumnWidth - kLevelsValueWidth, 40});
  ScreenLayout::AddText(label, kCaptionSize, GameGreys::UI, "Module Levels Needed")->alignment = TextAlign::Right;
}

void BuildScreen(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  auto* screen = root.AddComponent<UI_ModuleSwapScreen>();
  Ref<UI_ModuleSwapScreen> self = screen;

  GameObject* tabs = Node(&root, "Tabs", kTabsAt, kTabsSize);
  auto* row = tabs->AddComponent<HorizontalLayoutGroup>();
  row->spacing = kTabSpacing;
  row->controlChildHeight = false;
  row->childAlignment = ChildAlignment::MiddleCenter;
  auto* group = tabs->AddComponent<TabGroup>();
  group->tabTemplate = TabButton::TEMPLATE;

  GameObject* pageObj = Node(&root, "Page", kPageAt, kPageSize);
  pageObj->AddComponent<Image>()->color = KeyColor(GameGreys::Outline, kPageAlpha);
  auto* page = pageObj->AddComponent<UI_ModulePage>();
  group->page = page;

  // The sample clip in a dark frame (an empty frame while a module has no clip).
  GameObject* frame = Node(pageObj, "Video Frame", kVideoAt, kVideoSize + Vector2{kVideoFrame, kVideoFrame} * 2);
  frame->AddComponent<Image>()->color = KeyColor(GameGreys::Background);
  GameObject* video = Node(frame, "Video", {0, 0}, kVideoSize);
  auto* player = video->AddComponent<VideoPlayer>();
  player->drawInWorld = false;
  player->playOnStart = false;
  player->loop = true;
  video->AddComponent<VideoImage>()->player = player;
  page->videoPlayer = player;

  page->moduleName = LeftText(Node(pageObj, "Name", {kColumnX, 170}, {kColumnWidth, 60}), kNameSize, GameGreys::UI);
  page->moduleDescription =
      LeftText(Node(pageObj, "Description", {kColumnX, 85}, {kColumnWidth, 100}), kBodySize, GameGreys::UI);
  page->moduleDescription->wordWrap = true;
  page->moduleDescription->verticalAlignment = TextVerticalAlign::Top;

  // The state captions; a locked page's second child holds the levels-needed count.
  auto caption = [&](const char* name, const char* key, KeyGrey grey) {
    GameObject* g = Node(pageObj, name, {kColumnX, 0}, {kColumnWidth, 40});
    LeftText(Node(g, "Caption", {0, 0}, {kColumnWidth, 40}), kCaptionSize, grey, key);
    g->SetActive(false);
    return g;
  };
  page->lockedText = caption("Locked", "Module Locked", GameGreys::Enemy);
  Node(page->lockedText.get(), "Count", {0, 0}, {kColumnWidth, 40});
  page->availableText = caption("Available", "Module New", GameGreys::Extra);
  page->unlockedText = caption("Owned", "Module Owned", GameGreys::UI);
  page->equippedText = caption("Equipped", "Module Equipped", GameGreys::Extra);

  GameObject* buttons = Node(pageObj, "Buttons", {kColumnX, -130}, kButtonsSize);
  auto* grid = buttons->AddComponent<FlexibleGridLayout>();
  grid->fitType = FlexibleGridLayout::FitType::FixedRows;
  grid->rows = 1;
  grid->spacing = {kButtonSpacing, 0};
  page->buttonGrid = grid;
  auto button = [&](const char* name, const char* key, std::function<void()> action) {
    Button* b = ScreenLayout::AddButton(buttons, name, key, {kButtonsSize.y, kButtonsSize.y}, kButtonLabel);
    if (action) b->onClick.AddListener(std::move(action));
    b->gameObject().SetActive(false);
    return b;
  };
  page->tutorialButton = button("Tutorial", "Module Tutorial", [self] {
    if (self) self->LoadTutorial();
  });
  page->swapButton = button("Equip", "Module Equip", [self] {
    if (self) self->Swap();
  });
  page->unlockButton = button("Try", "Module Try", [self] {
    if (self) self->TryModule();
  });
  page->lockedButton = button("Locked", "Locked", nullptr);
  page->lockedButton->interactable = false;
  page->rentButton = button("Rent", nullptr, [self] {
    if (self) self->Rent(self->rentCount);
  });
  page->rentLabel = page->rentButton->gameObject().GetComponentInChildren<Text>(true);
}

int32_t RentalTypeOf(UI_ModuleSwapScreen::ModuleType type) {
  switch (type) {
    case UI_ModuleSwapScreen::ModuleType::Attack: return UI_ModuleSwapScreen::RENTED_ATTACK;
    case UI_ModuleSwapScreen::ModuleType::Move: return UI_ModuleSwapScreen::RENTED_MOVEMENT;
  }
  throw std::out_of_range("UI_ModuleSwapScreen: module type " + std::to_string(static_cast<int>(type)));
}

// Equips (or rents, with a count) the module a page names.
void TakeModule(DataManager& data, const ModulePageInfo& info, int32_t rentFor) {
  if (info.movementType != PlayerMovementType::Unimplemented) {
    if (rentFor > 0) data.SetMoveRented(info.movementType, rentFor);
    else data.SetMove(info.movementType);
  } else {
    if (rentFor > 0) data.SetAttackRented(info.attackType, rentFor);
    else data.SetAttack(info.attackType);
  }
}
}  // namespace

void UI_ModuleSwapScreen::RegisterTemplate() {
  TabButton::RegisterTemplate();
  Templates::Register({UI_ModulePage::LEVELS_TEMPLATE, BuildLevelsNeeded});
  Templates::Register({TEMPLATE, BuildScreen});
}

void UI_ModuleSwapScreen::FindParts() {
  if (!_tabGroup) _tabGroup = gameObject().GetComponentInChildren<TabGroup>(true);
  if (!_page) _page = gameObject().GetComponentInChildren<UI_ModulePage>(true);
}

void UI_ModuleSwapScreen::OnCreate() {
  FindParts();
  if (!_tabGroup) return;
  _tabGroup->onGenerateTabs.AddListener([this](const ModulePageInfo& info, TabButton& tab) { TabTutorial(info, tab); });
  _tabGroup->onTabSelected.AddListener([this](int index) { TabSelectedTutorial(index); });
}

void UI_ModuleSwapScreen::OnStart() {
  FindParts();
  if (auto* select = Find<UI_LevelSelectManager>(); select && !_modalWindowPanel) _modalWindowPanel = select->modalWindowPanel;
}

void UI_ModuleSwapScreen::OnUpdate() {
  // Left and Right (the d-pad) step through the tabs while the screen is up and nothing asks.
  auto* select = Find<UI_LevelSelectManager>();
  if (!_tabGroup || _tabGroup->_tabButtons.empty() || !select || select->currentScreen != ScreenType::ModuleSwap ||
      select->DialogShown())
    return;
  const int step = Input::GetKeyDown(Key::Right) ? 1 : Input::GetKeyDown(Key::Left) ? -1 : 0;
  if (step == 0) return;
  const int last = static_cast<int>(_tabGroup->_tabButtons.size()) - 1;
  const int next = std::clamp(_tabGroup->selectedIndex() + step, 0, last);
  if (next != _tabGroup->selectedIndex()) _tabGroup->ActivateTab(next);
}

void UI_ModuleSwapScreen::SetPages(const std::vector<ModulePageInfo>& pages) {
  attackModulePageInfo.clear();
  moveModulePageInfo.clear();
  for (const ModulePageInfo& p : pages)
    (p.attackType != PlayerAttackType::Unimplemented ? attackModulePageInfo : moveModulePageInfo).push_back(p);
  std::stable_sort(attackModulePageInfo.begin(), attackModulePageInfo.end(),
                   [](const ModulePageInfo& a, const ModulePageInfo& b) { return a.attackType < b.attackType; });
  std::stable_sort(moveModulePageInfo.begin(), moveModulePageInfo.end(),
                   [](const ModulePageInfo& a, const ModulePageInfo& b) { return a.movementType < b.movementType; });
}

const std::vector<ModulePageInfo>& UI_ModuleSwapScreen::Pages(ModuleType type) const {
  return type == ModuleType::Attack ? attackModulePageInfo : moveModulePageInfo;
}

// ---- Opening ------------------------------------------------------------------------------

void UI_ModuleSwapScreen::Activate(ModuleType moduleType) {
  FindParts();
  if (!_modalWindowPanel)
    if (auto* select = Find<UI_LevelSelectManager>()) _modalWindowPanel = select->modalWindowPanel;
  currentModuleType = moduleType;
  PopulateTabs(moduleType);
  PopulateTabPages(moduleType);
  ActivateCurrentTab();
}

void UI_ModuleSwapScreen::Deactivate() {
  if (_page && _page->videoPlayer) _page->videoPlayer->Pause();
}

void UI_ModuleSwapScreen::PopulateTabs(ModuleType type) {
  if (!_tabGroup) return;
  const std::vector<ModulePageInfo> tabs = Pages(type);
  _tabGroup->gameObject().SetActive(true);
  _tabGroup->GenerateTabs(tabs);
}

void UI_ModuleSwapScreen::PopulateTabPages(ModuleType type) {
  if (!_page) return;
  _page->gameObject().SetActive(true);
  _page->modulePageInfos = Pages(type);
}

void UI_ModuleSwapScreen::ActivateCurrentTab() {
  DataManager* data = Find<DataManager>();
  if (!_tabGroup || !data) return;
  const std::vector<ModulePageInfo>& pages = Pages(currentModuleType);
  int index = -1;
  for (size_t i = 0; i < pages.size() && index < 0; ++i) {
    const ModulePageInfo& p = pages[i];
    if (currentModuleType == ModuleType::Attack ? p.attackType == data->GetAttackType()
                                                : p.movementType == data->GetAbilityType())
      index = static_cast<int>(i);
  }
  if (index < 0) {
    // A save may name a module this game has no page for: the first tab is shown instead.
    Log::Warning("Module swap screen: the equipped " +
                 std::string(currentModuleType == ModuleType::Attack ? ToString(data->GetAttackType())
                                                                      : ToString(data->GetAbilityType())) +
                 " has no page; showing the first one");
    index = 0;
  }
  if (!pages.empty()) _tabGroup->ActivateTab(index);
}

// ---- Equipping ----------------------------------------------------------------------------

void UI_ModuleSwapScreen::Swap() {
  const int32_t rentalType = RentalTypeOf(currentModuleType);
  DataManager* data = Find<DataManager>();
  const ModulePageInfo* shown = _page ? _page->GetCurrentModulePageInfo() : nullptr;
  if (!data || !shown) return;
  const ModulePageInfo info = *shown;
  if (!data->IsRenting() || data->GetRentalType() != rentalType) {
    TakeModule(*data, info, 0);
    _page->UpdateEquipPanel();
    return;
  }
  // Equipping another module of the rented kind ends the rental: asked first.
  Ref<UI_ModuleSwapScreen> self = this;
  if (_modalWindowPanel)
    _modalWindowPanel->ShowAsDialog({}, {TEXT_TABLE, "Rent To Swap Dialog Text"}, {TEXT_TABLE, "Yes"},
                                    {TEXT_TABLE, "No"}, {},
                                    [self, info] {
                                      DataManager* d = self ? self->Find<DataManager>() : nullptr;
                                      if (!d) return;
                                      TakeModule(*d, info, 0);
                                      d->RemoveRental();
                                      if (self->_page) {
                                        self->_page->UpdateEquipPanel();
                                        self->_page->UpdateRentButton();
                                      }
                                    },
                                    [] {}, {});
  _page->UpdateEquipPanel();
}

void UI_ModuleSwapScreen::TryModule() {
  const ModulePageInfo* info = _page ? _page->GetCurrentModulePageInfo() : nullptr;
  if (!info) return;
  if (info->tutorialSceneId > 0) return LoadTutorial();
  Swap();
  _page->Populate(_page->currentIndex());  // now owned and chosen: the owned page
}

// ---- Renting ------------------------------------------------------------------------------

bool UI_ModuleSwapScreen::NeverSelected(const ModulePageInfo& info) const {
  const DataManager* data = Find<DataManager>();
  if (!data) return false;
  return info.movementType != PlayerMovementType::Unimplemented ? !data->EverSelectedMovement(info.movementType)
                                                                 : !data->EverSelectedAttack(info.attackType);
}

void UI_ModuleSwapScreen::Rent(int32_t count) {
  RentalTypeOf(currentModuleType);  // an unknown kind is refused before anything happens
  DataManager* data = Find<DataManager>();
  if (!data || !_page || !_page->GetCurrentModulePageInfo()) return;
  if (data->IsRenting()) return RentSwapPopup(currentModuleType, count);
  AdManager* ads = Find<AdManager>();
  if (!ads) {
    Log::Warning("Module swap screen: no rewarded videos in this scene; nothing is rented");
    return;
  }
  Ref<UI_ModuleSwapScreen> self = this;
  StartRoutine(ads->LoadAndShowRewardVideo(AdManager::RENT_PLACEMENT, [self, count] {
    if (self) self->RentCurrent(count);
  }));
}

void UI_ModuleSwapScreen::RentSwapPopup(ModuleType type, int32_t count) {
  if (!_modalWindowPanel) return;
  Ref<UI_ModuleSwapScreen> self = this;
  _modalWindowPanel->ShowAsDialog(
      {}, {TEXT_TABLE, "Rent Swap Notification"}, {TEXT_TABLE, "Yes"}, {TEXT_TABLE, "No"}, {},
      [self, type, count] {
        AdManager* ads = self ? self->Find<AdManager>() : nullptr;
        if (!ads) return;
        self->StartRoutine(ads->LoadAndShowRewardVideo(AdManager::SWAP_RENTAL_PLACEMENT, [self, type, count] {
          DataManager* data = self ? self->Find<DataManager>() : nullptr;
          if (!data) return;
          // A rental of the other kind ends, and that kind goes back to Classic.
          const int32_t other = type == ModuleType::Move ? RENTED_ATTACK : RENTED_MOVEMENT;
          if (data->IsRenting() && data->GetRentalType() == other) {
            if (type == ModuleType::Move) data->ResetAttackType();
            else data->ResetMovementType();
          }
          self->RentCurrent(count);
        }));
      },
      [] {}, {});
}

void UI_ModuleSwapScreen::RentCurrent(int32_t count) {
  DataManager* data = Find<DataManager>();
  const ModulePageInfo* info = _page ? _page->GetCurrentModulePageInfo() : nullptr;
  if (!data || !info) return;
  if (NeverSelected(*info)) return LoadRentTutorial(count);
  TakeModule(*data, *info, count);
  _page->UpdateRentButton();
  _page->UpdateEquipPanel();
}

// ---- Tutorials ----------------------------------------------------------------------------

void UI_ModuleSwapScreen::LoadTutorial() { EnterTutorial(0); }

void UI_ModuleSwapScreen::LoadRentTutorial(int32_t count) { EnterTutorial(count); }

void UI_ModuleSwapScreen::EnterTutorial(int32_t rentFor) {
  RentalTypeOf(currentModuleType);
  DataManager* data = Find<DataManager>();
  const ModulePageInfo* info = _page ? _page->GetCurrentModulePageInfo() : nullptr;
  if (!data || !info) return;
  TakeModule(*data, *info, rentFor);
  // A tutorial the level table does not have (yet) has no fight to load: the module is taken
  // all the same and the player stays on the screen.
  if (!LevelLookup::Default().Find(info->tutorialSceneId)) {
    Log::Warning(Format("Module swap screen: the tutorial level {0} of {1} is not in the level table; no tutorial",
                        info->tutorialSceneId, info->moduleName));
    _page->Populate(_page->currentIndex());
    return;
  }
  // The node the player came from first, so the map knows where they were.
  auto* select = Find<UI_LevelSelectManager>();
  if (select && select->activeNode) data->SetLastLevelAttemptedIndex(select->activeNode->levelId);
  data->SetLastLevelAttemptedIndex(info->tutorialSceneId);
  data->SetFirstTime();
  if (auto* scenes = Find<SceneMng>()) scenes->LoadTutorial();
  else world().LoadScene(SceneMng::LOADING_SCENE);
}

bool UI_ModuleSwapScreen::GuidanceRuns() const {
  const auto* select = Find<UI_LevelSelectManager>();
  const DataManager* data = Find<DataManager>();
  return select && select->activeNode && select->map && select->map->IsModuleTutorial(select->activeNode->levelId) &&
         data && !data->GetHasSeenModuleTutorial();
}

void UI_ModuleSwapScreen::TabTutorial(const ModulePageInfo& info, TabButton& tabButton) {
  if (info.movementType != PlayerMovementType::Dash || !GuidanceRuns()) return;
  if (auto* select = Find<UI_LevelSelectManager>()) select->EnterHighlight(&tabButton.gameObject());
}

void UI_ModuleSwapScreen::TabSelectedTutorial(int index) {
  if (index != 1 || !GuidanceRuns()) return;
  if (auto* select = Find<UI_LevelSelectManager>()) select->ExitHighlight();
  if (!_modalWindowPanel) return;
  Ref<UI_ModuleSwapScreen> self = this;
  _modalWindowPanel->ShowAsDialog({}, {TEXT_TABLE, "Unlock Module Tutorial"}, {TEXT_TABLE, "Continue"}, {}, {},
                                  [self] {
                                    if (!self || !self->_modalWindowPanel) return;
                                    self->_modalWindowPanel->ShowAsDialog(
                                        {}, {TEXT_TABLE, "Rent Module Tutorial"}, {TEXT_TABLE, "Ok"}, {}, {},
                                        [self] {
                                          if (DataManager* d = self ? self->Find<DataManager>() : nullptr)
                                            d->HasSeenModuleTutorial();
                                        },
                                        {}, {});
                                  },
                                  {}, {});
}

}  // namespace rr
