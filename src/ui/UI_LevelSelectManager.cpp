#include "ui/UI_LevelSelectManager.h"

#include "enemies/UI_BossDifficultyIndicator.h"
#include "fight/LevelLookup.h"
#include "fight/SceneMng.h"
#include "online/AdManager.h"
#include "online/UI_Leaderboard.h"
#include "online/UI_Leaderboard_Container.h"
#include "online/UI_Leaderboard_Itch.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "presentation/CameraController.h"
#include "presentation/HighlightManager.h"
#include "progress/CheckCompletedLevels.h"
#include "progress/DataManager.h"
#include "progress/LevelCluster.h"
#include "progress/LevelNode.h"
#include "progress/MapData.h"
#include "progress/ModulePageInfo.h"
#include "progress/RentalLabel.h"
#include "progress/UnlockableBase.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UI_ClusterInfo.h"
#include "ui/UI_MissionSelectRanking.h"
#include "ui/UI_ModuleSwapScreen.h"
#include "ui/UI_OptionsMenu.h"
#include "ui/UI_PauseScreen.h"
#include "ui/UI_Slide.h"

namespace rr {

namespace {
constexpr float kLoadoutCameraScale = 3;
constexpr Vector2 kLoadoutCameraOffset{0, -2};
constexpr float kLoadoutFade = 0.3f;      // seconds
constexpr float kSwapFadeIn = 0.2f, kSwapFadeOut = 0.1f;
constexpr float kBoardFade = 0.2f;
constexpr float kFaderSeconds = 0.2f;
constexpr int32_t kRentedAttack = 1, kRentedMovement = 2;  // the save's rental types
// Levels and clusters the debug unlock leaves alone: they open sections still being made.
constexpr int32_t kDebugSkippedLevels[] = {20, 21, 23, 24, 25, 27, 28, 29, 30, 32};
constexpr const char* kDebugSkippedClusters[] = {"A_22", "B_26", "C_31"};
constexpr int32_t kDebugTimedLevels[] = {1, 2, 3, 41, 42, 5, 6, 7};

float RandomFactor() {
  return Random::Range(1 - UI_LevelSelectManager::SLIDE_RANDOM, 1 + UI_LevelSelectManager::SLIDE_RANDOM);
}

// Fades a canvas group; its controls work only once it is in.
void FadeGroup(Component& owner, CanvasGroup* group, bool in, float seconds) {
  if (!group) return;
  group->interactable = false;
  group->blocksRaycasts = in;
  if (in) group->gameObject().SetActive(true);
  Ref<CanvasGroup> g = group;
  if (seconds <= 0) {
    group->alpha = in ? 1.0f : 0.0f;
    group->interactable = in;
    if (!in) group->gameObject().SetActive(false);
    return;
  }
  owner.Own(Tweens::FloatTo(
                group, [g] { return g ? g->alpha : 0.0f; },
                [g](float a) {
                  if (g) g->alpha = a;
                },
                in ? 1.0f : 0.0f, seconds))
      .OnComplete([g, in] {
        if (!g) return;
        g->interactable = in;
        if (!in) g->gameObject().SetActive(false);
      });
}
}  // namespace

void UI_LevelSelectManager::OnCreate() { ClaimInstance(); }

bool UI_LevelSelectManager::DialogShown() const { return modalWindowPanel && modalWindowPanel->gameObject().activeSelf(); }

GameObject* UI_LevelSelectManager::FindNode(int32_t levelId) const {
  return world().FindObject(LevelNode::NAME_PREFIX + std::to_string(levelId));
}

void UI_LevelSelectManager::ShowDialog(const char* title, const char* message, const char* confirm, const char* decline,
                                       std::function<void()> onConfirm, std::function<void()> onDecline) {
  if (!modalWindowPanel) {
    Log::Warning(std::string("Level select: no dialog panel for \"") + message + "\"");
    return;
  }
  auto key = [](const char* k) { return k ? LocalizedString{TEXT_TABLE, k} : LocalizedString{}; };
  modalWindowPanel->ShowAsDialog(key(title), key(message), key(confirm), key(decline), {},
                                 onConfirm ? std::move(onConfirm) : [] {}, std::move(onDecline), {});
}

// ---- Start ---------------------------------------------------------------------------------

void UI_LevelSelectManager::OnStart() {
  LoadoutClose(0);
  CloseHighscore(0);
  FadeGroup(*this, moduleSwapScreen.get(), false, 0);
  if (centerPlayerButton)
    if (auto* slide = centerPlayerButton->GetComponent<UI_Slide>()) slide->Slide(false, 0, Ease::Linear);
  if (rentalTracker)
    if (auto* slide = rentalTracker->GetComponent<UI_Slide>()) slide->Slide(false, 0, Ease::Linear);
  mapStart = world().FindObjectOfType<CheckCompletedLevels>();
  StartRoutine(Guidance());

  DataManager* data = Find<DataManager>();
  if (data && map && data->GetLastLevelAttemptedIndex(false) == map->endOfGameLevel && !data->HasSeenCredits()) {
    Ref<UI_LevelSelectManager> self = this;
    ShowDialog(nullptr, "Thanks for playing", "Ok", nullptr, [self] {
      if (DataManager* d = self ? self->Find<DataManager>() : nullptr) d->SetHasSeenCredits(true);
    }, {});
  }
  if (data && data->IsRenting()) {
    if (rentalTracker)
      if (auto* slide = rentalTracker->GetComponent<UI_Slide>()) slide->Slide(true, SLIDE_SECONDS, Ease::OutBack);
    if (data->GetRentalCount() <= 0) {
      Ref<UI_LevelSelectManager> self = this;
      ShowDialog("Rental Expired Dialog Title", "Rental Expired Dialog Message", "Ok", nullptr, [self] {
        if (!self) return;
        if (DataManager* d = self->Find<DataManager>()) d->ResetLoadout();
        self->MapClose();
        self->LoadoutOpen();
      }, {});
    }
  }
  if (unlockEverythingButton) unlockEverythingButton->SetActive(debugBuild);
}

Routine UI_LevelSelectManager::Guidance() {
  co_await WaitUntil([this] {
    const DataManager* d = Find<DataManager>();
    return d && d->HasLoaded() && (!mapStart || mapStart->isReady());
  });
  DataManager* data = Find<DataManager>();
  HighlightManager* highlight = Find<HighlightManager>();
  auto status = [data](int32_t id) { return data->GetLevelStatus(id); };
  if (status(FIRST_LEVEL) == LevelStatus::Completed && status(SECOND_LEVEL) == LevelStatus::Uncompleted) {
    if (highlight) {
      highlight->HighlightObject(world().FindWithTag("Player"));
      highlight->HighlightObject(FindNode(SECOND_LEVEL));
    }
    if (screenMapButtons)
      for (GameObject* b : screenMapButtons->children())
        if (!playButton || b != &playButton->gameObject()) b->SetActive(false);
    SwitchOffCollidersBelow(SECOND_LEVEL);
  } else if (status(SECOND_LEVEL) == LevelStatus::Completed && status(THIRD_LEVEL) == LevelStatus::Uncompleted) {
    if (highlight) {
      highlight->HighlightObject(world().FindWithTag("Player"));
      highlight->HighlightObject(FindNode(THIRD_LEVEL));
    }
    if (openLoadout) openLoadout->SetActive(false);
    SwitchOffCollidersBelow(THIRD_LEVEL);
  } else {
    if (status(MODULE_LEVEL) == LevelStatus::Completed && data->GetHasSeenModuleTutorial()) co_return;
    if (openLoadout) openLoadout->SetActive(false);
  }
  if (activeNode) SpecificNodeLogic(activeNode->levelId);
}

void UI_LevelSelectManager::SwitchOffCollidersBelow(int32_t n) {
  for (int32_t id = 1; id < n; ++id) {
    GameObject* node = FindNode(id);
    if (!node) continue;
    for (Collider2D* c : node->GetComponentsInChildren<Collider2D>(true))
      if (!c->gameObject().CompareTag("Player")) c->SetEnabled(false);
  }
}

// ---- The cursor on a node -----------------------------------------------------------------

void UI_LevelSelectManager::ShowLevelName(int32_t levelId) {
  Ref<Text> field = bossName;
  _levelName.onStringChanged = [field](const std::string& s) {
    if (field) field->SetText(s);
  };
  _levelName.Bind({LEVEL_NAME_TABLE, std::to_string(levelId)}, Find<Localization>());
  _levelName.RefreshString();
}

void UI_LevelSelectManager::SetActiveNode(LevelNode* node, LevelCluster* cluster) {
  if (!node) return;
  activeNode = node;
  const int32_t id = node->levelId;
  ShowLevelName(id);
  _sceneToLoad = node->sceneName;
  if (playButton) playButton->interactable = true;
  if (bossDifficultyIndicator) bossDifficultyIndicator->SetDifficulty(node->difficulty);
  DataManager* data = Find<DataManager>();
  if (timeText) timeText->SetText("");
  switch (data ? data->GetLevelStatus(id) : node->Status()) {
    case LevelStatus::Completed: {
      const float time = data->GetLevelTime(id);
      Log::Info(Format("Level {0} COMPLETED with time: {1}", id, time));
      if (bossRanking) bossRanking->Show(true, time, data->GetLevelRankString(id));
      break;
    }
    case LevelStatus::Uncompleted:
      Log::Info(Format("Level {0} UNCOMPLETED", id));
      if (bossRanking) bossRanking->Show(false, 0, "");
      break;
    case LevelStatus::Locked:
      Log::Error(Format("Level {0} is locked, player shouldn't be here", id));
      if (bossRanking) bossRanking->Show(false, 0, "");
      if (timeText) {
        auto* texts = Find<Localization>();
        timeText->SetText(texts ? texts->Get(TEXT_TABLE, "Locked") : "Locked");
      }
      break;
  }
  activeCluster = cluster;
  if (levelClusterInfo) {
    if (cluster) {
      if (levelClusterInfo->cluster() != cluster && levelClusterInfo->showing()) levelClusterInfo->Hide();
      levelClusterInfo->Show(cluster);
    } else if (levelClusterInfo->gameObject().activeSelf()) {
      levelClusterInfo->Hide();
    }
  }
  SpecificNodeLogic(id);
}

void UI_LevelSelectManager::SpecificNodeLogic(int32_t nodeId) {
  if (playButton) playButton->gameObject().SetActive(true);
  DataManager* data = Find<DataManager>();
  const bool guidingToTwo = data && data->GetLevelStatus(FIRST_LEVEL) == LevelStatus::Completed &&
                            data->GetLevelStatus(SECOND_LEVEL) == LevelStatus::Uncompleted;
  if (nodeId == FIRST_LEVEL) {
    if (guidingToTwo) {
      if (playButton) playButton->gameObject().SetActive(false);
      if (auto* camera = Find<CameraController>()) camera->SetTargetMode(FindNode(SECOND_LEVEL));
    }
    return;
  }
  if (nodeId == SECOND_LEVEL || nodeId == THIRD_LEVEL) return;  // the play button stays
  if (map && map->SectionAt(nodeId)) return UnlockSectionPopUp(map->SectionAt(nodeId));
  if (map && map->UpcomingUpdateAt(nodeId)) return IncomingUpdatePopUp(map->UpcomingUpdateAt(nodeId));
  if (map && map->IsModuleTutorial(nodeId)) {
    if (data && !data->GetHasSeenModuleTutorial()) {
      if (openLoadout) openLoadout->SetActive(true);
      Ref<UI_LevelSelectManager> self = this;
      ShowDialog(nullptr, "Unlock Popup", "Ok", nullptr, [self] {
        if (self) self->EnterHighlight(self->openLoadout.get());
      }, {});
    }
    return;
  }
  ExitHighlight();
}

void UI_LevelSelectManager::UnlockSectionPopUp(int32_t section) {
  DataManager* data = Find<DataManager>();
  if (!data || data->GetUnlockedSection(section)) return;
  Ref<UI_LevelSelectManager> self = this;
  auto mark = [self, section] {
    if (DataManager* d = self ? self->Find<DataManager>() : nullptr) d->SetUnlockedSection(section, true);
  };
  ShowDialog("Unlock Section Header", "Unlock Section Message", "Unlock Section Accept", "Unlock Section Cancel",
             [self, mark] {
               if (!self) return;
               // A video that fails still opens the section: the player asked for it.
               if (auto* ads = self->Find<AdManager>())
                 self->StartRoutine(ads->LoadAndShowRewardVideo(AdManager::UNLOCK_SECTION_PLACEMENT, mark, mark));
               else mark();
             },
             [self, section] {
               if (DataManager* d = self ? self->Find<DataManager>() : nullptr) d->SetUnlockedSection(section, false);
             });
}

void UI_LevelSelectManager::IncomingUpdatePopUp(int32_t n) {
  const std::string key = Format("Incoming Update Message {0}", n);
  if (!modalWindowPanel) return;
  modalWindowPanel->ShowAsDialog({}, {TEXT_TABLE, key}, {TEXT_TABLE, "Ok"}, {}, {}, [] {}, {}, {});
}

void UI_LevelSelectManager::LoadSelectedLevel() {
  if (!activeNode || DialogShown()) return;
  const int32_t id = activeNode->levelId;
  DataManager* data = Find<DataManager>();
  if (map && map->SectionAt(id) && data && !data->GetUnlockedSection(map->SectionAt(id)))
    return UnlockSectionPopUp(map->SectionAt(id));
  if (map && map->UpcomingUpdateAt(id)) return IncomingUpdatePopUp(map->UpcomingUpdateAt(id));
  // A node whose level the table lacks (the map check names it) has no fight to load.
  if (!LevelLookup::Default().Find(id)) {
    Log::Warning(Format("Level {0} is not in the level table; nothing to play", id));
    return;
  }
  if (playButton) {
    if (!playButton->interactable) return;  // already on its way
    playButton->interactable = false;
  }
  if (data) {
    data->SetLastLevelAttemptedIndex(id);
    if (activeNode->forceLoadout) {
      data->SetAttack(activeNode->playerAttack);
      data->SetMove(activeNode->playerMovement);
    }
    data->SetFirstTime();
  }
  world().Service<AudioManager>().Play(PLAY_CUE);
  if (auto* scenes = Find<SceneMng>()) scenes->LoadLevel(&activeNode->gameObject(), _sceneToLoad);
  else world().LoadScene(SceneMng::LOADING_SCENE);
  if (auto* camera = Find<CameraController>()) camera->SetStateFollowing();
}

void UI_LevelSelectManager::SetAttackPreview(PlayerAttackType attackType) {
  if (attackType != PlayerAttackType::Classic && attackType != PlayerAttackType::GutterWhale) return;
  const bool classic = attackType == PlayerAttackType::Classic;
  if (classicAttackPreview) classicAttackPreview->SetActive(classic);
  if (gutterAttackPreview) gutterAttackPreview->SetActive(!classic);
}

void UI_LevelSelectManager::SetAbilityPreview(PlayerMovementType movementType) {
  if (movementType != PlayerMovementType::Classic && movementType != PlayerMovementType::Dash) return;
  const bool classic = movementType == PlayerMovementType::Classic;
  if (classicAbilityPreview) classicAbilityPreview->SetActive(classic);
  if (dashAbilityPreview) dashAbilityPreview->SetActive(!classic);
}

void UI_LevelSelectManager::SetLeaderboards(const std::vector<std::vector<std::string>>& times) {
  _rows = times;
  if (leaderboardsGo) leaderboardsGo->SetTimers(times);
}

void UI_LevelSelectManager::SetLevelDifficulty(int difficulty) {
  if (bossDifficultyIndicator) bossDifficultyIndicator->SetDifficulty(difficulty);
}

// ---- Screens ------------------------------------------------------------------------------

void UI_LevelSelectManager::SlideChildren(GameObject* parent, bool open, float step, bool exceptCluster) {
  if (!parent) return;
  float seconds = SLIDE_SECONDS;
  int i = 0;
  for (GameObject* child : parent->children()) {
    if (exceptCluster && levelClusterInfo && child == &levelClusterInfo->gameObject()) continue;
    if (auto* slide = child->GetComponent<UI_Slide>()) slide->Slide(open, seconds, open ? Ease::OutBack : Ease::InBack);
    seconds = static_cast<float>(++i) * step + seconds * RandomFactor();
  }
}

void UI_LevelSelectManager::FadeOverlay(float alpha, float seconds) {
  if (!screenLoadoutFade) return;
  Ref<Image> fade = screenLoadoutFade;
  fade->gameObject().SetActive(true);
  if (seconds <= 0) {
    fade->color.a = alpha;
    if (alpha <= 0) fade->gameObject().SetActive(false);
    return;
  }
  Own(Tweens::FloatTo(
          fade.get(), [fade] { return fade ? fade->color.a : 0.0f; },
          [fade](float a) {
            if (fade) fade->color.a = a;
          },
          alpha, seconds))
      .OnComplete([fade, alpha] {
        if (fade && alpha <= 0) fade->gameObject().SetActive(false);
      });
}

void UI_LevelSelectManager::MapOpen() {
  FadeOverlay(0, OVERLAY_OUT_SECONDS);
  SlideChildren(screenMap.get(), true, SLIDE_STEP, true);
  SlideChildren(screenMapButtons.get(), true, BUTTON_SLIDE_STEP, false);
  if (activeCluster && levelClusterInfo) levelClusterInfo->Show(activeCluster.get());
  if (DataManager* d = Find<DataManager>(); d && d->IsRenting() && rentalTracker)
    if (auto* slide = rentalTracker->GetComponent<UI_Slide>()) slide->Slide(true, SLIDE_SECONDS, Ease::OutBack);
  if (auto* camera = Find<CameraController>()) camera->ModuleSelectCamera(1, {0, 0});
  currentScreen = ScreenType::Map;
}

void UI_LevelSelectManager::MapClose() {
  SlideChildren(screenMap.get(), false, SLIDE_STEP, true);
  if (levelClusterInfo && levelClusterInfo->gameObject().activeSelf()) levelClusterInfo->Hide();
  SlideChildren(screenMapButtons.get(), false, BUTTON_SLIDE_STEP, false);
  if (rentalTracker)
    if (auto* slide = rentalTracker->GetComponent<UI_Slide>()) slide->Slide(false, SLIDE_SECONDS, Ease::InBack);
  if (bossRanking) bossRanking->Show(false, 0, "");
  ModuleSwapClose();
}

void UI_LevelSelectManager::RefreshLoadout() {
  DataManager* data = Find<DataManager>();
  if (!data) return;
  // The equipped modules' names from their pages (the enumeration's name without one).
  auto show = [this](LocalizedText& binding, Ref<Text> field, const ModulePageInfo* page, std::string_view fallback) {
    if (!field) return;
    if (!page) {
      binding.Unbind();
      field->SetText(std::string(fallback));
      return;
    }
    binding.onStringChanged = [field](const std::string& s) {
      if (field) field->SetText(s);
    };
    binding.Bind({TEXT_TABLE, page->moduleName}, Find<Localization>());
    binding.RefreshString();
  };
  const ModulePageInfo* attackPage = nullptr;
  const ModulePageInfo* movePage = nullptr;
  for (const ModulePageInfo& p : modulePages) {
    if (p.attackType != PlayerAttackType::Unimplemented && p.attackType == data->GetAttackType()) attackPage = &p;
    if (p.movementType != PlayerMovementType::Unimplemented && p.movementType == data->GetAbilityType()) movePage = &p;
  }
  show(_attackName, attackName, attackPage, ToString(data->GetAttackType()));
  show(_moveName, moveName, movePage, ToString(data->GetAbilityType()));
  // "Renting {amount}/{max}" under the rented module (rental type 1 an attack, 2 a movement).
  auto rental = [this, data](LocalizedText& binding, Ref<Text> field, int32_t rentType) {
    if (!field) return;
    const bool renting = data->IsRenting() && data->GetRentalType() == rentType;
    field->gameObject().SetActive(renting);
    if (!renting) return;
    binding.onStringChanged = [field](const std::string& s) {
      if (field) field->SetText(s);
    };
    RentalLabel::BindRenting(binding, data->GetRentalCount(), Find<Localization>());
  };
  rental(_attackRental, rentalLoadoutLabelAttack, kRentedAttack);
  rental(_moveRental, rentalLoadoutLabelMovement, kRentedMovement);
}

void UI_LevelSelectManager::LoadoutOpen() {
  RefreshLoadout();
  FadeOverlay(OVERLAY_ALPHA, OVERLAY_IN_SECONDS);
  currentScreen = ScreenType::LoadoutInfo;
  FadeGroup(*this, loadoutInfo.get(), true, kLoadoutFade);
  if (auto* camera = Find<CameraController>()) camera->ModuleSelectCamera(kLoadoutCameraScale, kLoadoutCameraOffset);
  SlideChildren(screenLoadoutButtons.get(), true, 0, false);
  DataManager* data = Find<DataManager>();
  if (activeNode && map && map->IsModuleTutorial(activeNode->levelId) && data && !data->GetHasSeenModuleTutorial())
    EnterHighlight(swapMoveButton.get());
}

void UI_LevelSelectManager::LoadoutClose(float t) {
  FadeOverlay(0, t);
  FadeGroup(*this, loadoutInfo.get(), false, t);
  SlideChildren(screenLoadoutButtons.get(), false, 0, false);
}

void UI_LevelSelectManager::ModuleSwapOpen(int moduleType) {
  FadeOverlay(OVERLAY_ALPHA, OVERLAY_IN_SECONDS);
  // The loadout it was opened from makes way (the overlay stays; Back brings the loadout again).
  if (loadoutInfo && loadoutInfo->gameObject().activeSelf()) {
    FadeGroup(*this, loadoutInfo.get(), false, kSwapFadeOut);
    SlideChildren(screenLoadoutButtons.get(), false, 0, false);
  }
  FadeGroup(*this, moduleSwapScreen.get(), true, kSwapFadeIn);
  if (auto* swap = moduleSwapScreen ? moduleSwapScreen->gameObject().GetComponentInChildren<UI_ModuleSwapScreen>(true) : nullptr)
    swap->Activate(moduleType == 0 ? UI_ModuleSwapScreen::ModuleType::Attack : UI_ModuleSwapScreen::ModuleType::Move);
  currentScreen = ScreenType::ModuleSwap;
}

void UI_LevelSelectManager::ModuleSwapClose() {
  if (!moduleSwapScreen || !moduleSwapScreen->gameObject().activeSelf()) return;
  if (auto* swap = moduleSwapScreen->gameObject().GetComponentInChildren<UI_ModuleSwapScreen>(true)) swap->Deactivate();
  ExitHighlight();
  FadeGroup(*this, moduleSwapScreen.get(), false, kSwapFadeOut);
}

void UI_LevelSelectManager::OpenHighscores() {
  if (!activeNode) return;
  FadeGroup(*this, leaderboardScreen.get(), true, kBoardFade);
  Ref<Text> header = leaderboardHeader;
  _leaderboardName.onStringChanged = [header](const std::string& s) {
    if (header) header->SetText(s);
  };
  _leaderboardName.Bind({LEVEL_NAME_TABLE, std::to_string(activeNode->levelId)}, Find<Localization>());
  _leaderboardName.RefreshString();
  currentScreen = ScreenType::Leaderboard;
  const Template* row = Templates::Find(rowTemplate);
  if (leaderboardLoader && row)
    leaderboardLoader->FillLeaderboardFromClient(activeNode.get(), usersAroundPlayer, leaderboardTopEntryContainer.get(),
                                                 leaderboardAroundEntryContainer.get(), *row);
}

void UI_LevelSelectManager::CloseHighscore(float t) {
  FadeGroup(*this, leaderboardScreen.get(), false, t > 0 ? kBoardFade : 0);
  for (GameObject* list : {leaderboardTopEntryContainer.get(), leaderboardAroundEntryContainer.get()})
    if (auto* rows = list ? list->GetComponent<UI_Leaderboard_Container>() : nullptr) rows->Remove();
}

void UI_LevelSelectManager::Back() {
  // The options page over the pause screen backs out by itself.
  if (const auto* options = Find<UI_OptionsMenu>(); options && options->HoldsKeys()) return;
  if (DialogShown()) {
    modalWindowPanel->Decline();
    return;
  }
  switch (currentScreen) {
    case ScreenType::Map:
    case ScreenType::Pause:
      // Nothing left to back out of: Escape opens the pause screen, and closes it again.
      if (auto* pause = Find<UI_PauseScreen>()) pause->TogglePause();
      return;
    case ScreenType::LoadoutInfo:
      LoadoutClose(kLoadoutFade);
      break;
    case ScreenType::ModuleSwap:
      ModuleSwapClose();
      LoadoutOpen();
      return;
    case ScreenType::Leaderboard:
      CloseHighscore(kBoardFade);
      break;
  }
  MapOpen();
}

void UI_LevelSelectManager::HidePlayerCenterButton() {
  if (!centerPlayerButton) return;
  if (auto* slide = centerPlayerButton->GetComponent<UI_Slide>()) slide->Slide(false, SLIDE_SECONDS * RandomFactor(), Ease::OutBack);
}

void UI_LevelSelectManager::ShowPlayerCenterButton() {
  if (!centerPlayerButton) return;
  if (auto* slide = centerPlayerButton->GetComponent<UI_Slide>()) slide->Slide(true, SLIDE_SECONDS * RandomFactor(), Ease::OutBack);
}

void UI_LevelSelectManager::SetStatePaused() {
  if (globalCanvasGroup) globalCanvasGroup->interactable = false;
  _oldState = currentScreen;
  currentScreen = ScreenType::Pause;
}

void UI_LevelSelectManager::SetStateUnpaused() {
  if (globalCanvasGroup) globalCanvasGroup->interactable = true;
  currentScreen = _oldState;
}

void UI_LevelSelectManager::ExitToMenu() {
  Time::SetTimeScale(1);
  if (auto* scenes = Find<SceneMng>()) scenes->LoadScene(MENU_SCENE, SCENE_FADE_IN, SCENE_FADE_OUT);
  else world().LoadScene(MENU_SCENE);
}

void UI_LevelSelectManager::EnterHighlight(GameObject* go) {
  if (!go || currentlyHighlighted.get() == go) return;
  ExitHighlight();
  if (highlightFader) {
    Ref<Image> fader = highlightFader;
    fader->gameObject().SetActive(true);
    Own(Tweens::FloatTo(
        fader.get(), [fader] { return fader ? fader->color.a : 0.0f; },
        [fader](float a) {
          if (fader) fader->color.a = a;
        },
        FADER_ALPHA, kFaderSeconds));
  }
  // Its own drawing layer on top, so it stays visible and usable above the fader.
  auto* canvas = go->GetComponent<Canvas>();
  if (!canvas) canvas = go->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = HIGHLIGHT_ORDER;
  currentlyHighlighted = go;
  isHighlighting = true;
}

void UI_LevelSelectManager::ExitHighlight() {
  if (!currentlyHighlighted) {
    isHighlighting = false;
    return;
  }
  if (highlightFader) {
    highlightFader->color.a = 0;
    highlightFader->gameObject().SetActive(false);
  }
  if (auto* canvas = currentlyHighlighted->GetComponent<Canvas>()) world().Destroy(canvas);
  currentlyHighlighted = nullptr;
  isHighlighting = false;
}

// ---- Save erasure and the debug unlock ----------------------------------------------------

void UI_LevelSelectManager::ShowDeletePopup() {
  Ref<UI_LevelSelectManager> self = this;
  auto no = [] { Log::Info("Not deleting save"); };
  ShowDialog(nullptr, "Erase Save Confirmation", "Yes", "No", [self, no] {
    if (!self) return;
    self->ShowDialog(nullptr, "Erase Save Confirmation 2", "Yes", "No", [self] {
      if (!self) return;
      DataManager* data = self->Find<DataManager>();
      if (data) data->EraseData();
      self->ShowDialog(nullptr, "Save deleted", "Ok", nullptr, [self] {
        if (DataManager* d = self ? self->Find<DataManager>() : nullptr) d->EraseDataAndRestart();
      }, {});
    }, no);
  }, no);
}

void UI_LevelSelectManager::UnlockEverything() {
  DataManager* data = Find<DataManager>();
  if (!data) return;
  for (LevelNode* node : world().FindObjectsOfType<LevelNode>(true)) {
    bool skipped = false;
    for (int32_t id : kDebugSkippedLevels) skipped |= node->levelId == id;
    if (!skipped) node->ApplyUnlocks();
  }
  for (LevelCluster* cluster : world().FindObjectsOfType<LevelCluster>(true)) {
    bool skipped = false;
    for (const char* part : kDebugSkippedClusters) skipped |= cluster->gameObject().name().find(part) != std::string::npos;
    if (skipped) continue;
    for (const auto& unlock : cluster->unlocks)
      if (unlock) ApplyUnlock(*unlock, *data, "Unlock everything");
  }
  data->HasSeenModuleTutorial();
  for (int32_t id : kDebugTimedLevels) data->SetLevelTime(id, ERASED_TIME);
  world().LoadScene(world().activeScene());
}

}  // namespace rr
