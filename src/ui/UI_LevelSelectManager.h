// UI_LevelSelectManager: the one controller of the mission-select screen around the map. It
// owns which of the five screens shows (Map, LoadoutInfo, ModuleSwap, Leaderboard, Pause) and
// their opening and closing, what the map screen shows of the node the cursor reached (name,
// difficulty, best time and rank, the cluster panel), starting the selected level, the
// first-play guidance of the early levels and the scene's pop-ups (section unlocks, upcoming
// updates, an expired rental, save erasure, the end-of-game thanks). Its panels are children
// it is given; the nodes, the cursor and the leaderboard rows belong to others.
//
// One per scene (SingleInstance). Every text is a "UI Text" key, so the screen follows the
// language.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"
#include "platform/text/LocalizedText.h"
#include "player/ModuleTypes.h"
#include "progress/ModulePageInfo.h"

namespace rr {

class Button;
class CanvasGroup;
class CheckCompletedLevels;
class GameObject;
class Image;
class LevelCluster;
class LevelNode;
class ModalWindowPanel;
class Text;
class UI_BossDifficultyIndicator;
class UI_ClusterInfo;
class UI_Leaderboard;
class UI_Leaderboard_Itch;
class UI_MissionSelectRanking;
struct MapData;

enum class ScreenType { Map = 0, LoadoutInfo = 1, ModuleSwap = 2, Leaderboard = 3, Pause = 4 };

class UI_LevelSelectManager : public SingleInstance<UI_LevelSelectManager> {
 public:
  static constexpr const char* TEXT_TABLE = "UI Text";
  static constexpr const char* LEVEL_NAME_TABLE = "Level Name";
  static constexpr const char* MENU_SCENE = "m_Menu";
  static constexpr const char* PLAY_CUE = "KAV_SFX_LevelSelect";
  static constexpr const char* PAUSE_BUTTON_TAG = "PauseButton";
  static constexpr float SCENE_FADE_IN = 0.3f, SCENE_FADE_OUT = 0.1f;  // seconds
  static constexpr float OVERLAY_ALPHA = 0.8f;        // the dark overlay behind the loadout
  static constexpr float OVERLAY_IN_SECONDS = 0.35f;
  static constexpr float OVERLAY_OUT_SECONDS = 0.25f;
  static constexpr float SLIDE_SECONDS = 0.2f;        // the first panel's slide
  static constexpr float SLIDE_STEP = 0.025f;         // added per panel
  static constexpr float BUTTON_SLIDE_STEP = 0.03f;   // added per button
  static constexpr float SLIDE_RANDOM = 0.15f;        // each slide × 1 ± this
  static constexpr float FADER_ALPHA = 0.6f;          // behind a highlighted control
  static constexpr int HIGHLIGHT_ORDER = 100;
  static constexpr int32_t FIRST_LEVEL = 1;
  static constexpr int32_t SECOND_LEVEL = 2;
  static constexpr int32_t THIRD_LEVEL = 3;
  static constexpr int32_t MODULE_LEVEL = 7;          // after it the loadout is always offered
  static constexpr float ERASED_TIME = 10000;         // seconds, the debug unlock's times

  // Screen state.
  ScreenType currentScreen = ScreenType::Map;
  ScreenType _oldState = ScreenType::Map;
  Ref<LevelNode> activeNode;
  Ref<LevelCluster> activeCluster;
  std::string _sceneToLoad;

  // The map screen.
  Ref<GameObject> screenMap;         // parent of the map panels (each a UI_Slide)
  Ref<GameObject> screenMapButtons;  // parent of the map buttons (each a UI_Slide)
  Ref<Button> playButton;
  Ref<GameObject> openLoadout;
  Ref<GameObject> openLeaderboardButton;
  Ref<GameObject> centerPlayerButton;
  Ref<Text> bossName;
  Ref<UI_MissionSelectRanking> bossRanking;
  Ref<Text> timeText;
  Ref<UI_BossDifficultyIndicator> bossDifficultyIndicator;
  Ref<UI_ClusterInfo> levelClusterInfo;
  Ref<GameObject> rentalTracker;
  Ref<GameObject> unlockEverythingButton;
  bool debugBuild = false;

  // The loadout screen.
  Ref<CanvasGroup> loadoutInfo;
  Ref<Image> screenLoadoutFade;
  Ref<GameObject> screenLoadoutButtons;
  Ref<GameObject> swapMoveButton;
  Ref<Text> attackName;
  Ref<Text> moveName;
  Ref<Text> rentalLoadoutLabelAttack, rentalLoadoutLabelMovement;  // "Renting" while a module is rented
  Ref<GameObject> classicAttackPreview, gutterAttackPreview, classicAbilityPreview, dashAbilityPreview;

  // The module swap screen (its fading group; the UI_ModuleSwapScreen is on it or below it).
  Ref<CanvasGroup> moduleSwapScreen;

  // The leaderboard screen.
  Ref<CanvasGroup> leaderboardScreen;
  Ref<Text> leaderboardHeader;
  Ref<UI_Leaderboard> leaderboardLoader;
  Ref<GameObject> leaderboardTopEntryContainer;
  Ref<GameObject> leaderboardAroundEntryContainer;
  std::string rowTemplate;  // template of one row
  Ref<UI_Leaderboard_Itch> leaderboardsGo;  // the fixed list a node's cached rows go to, if any
  int32_t usersAroundPlayer = 3;

  // Dialogs and highlight.
  Ref<ModalWindowPanel> modalWindowPanel;
  Ref<CanvasGroup> globalCanvasGroup;
  Ref<Image> highlightFader;
  bool isHighlighting = false;
  Ref<GameObject> currentlyHighlighted;

  /// The map's special levels (sections, updates, tutorials, the end); set by the scene.
  const MapData* map = nullptr;
  /// The map's start pass, found at the start: the guidance looks at the statuses once it has
  /// applied its unlocks (the first map after a win is the one that opens the next level).
  Ref<CheckCompletedLevels> mapStart;
  /// What the loadout shows of each module (assets/map/modules.json); set by the scene.
  std::vector<ModulePageInfo> modulePages;

  // Controls.
  void LoadSelectedLevel();
  void LoadoutOpen();
  void LoadoutClose(float t);
  void MapOpen();
  void MapClose();
  void ModuleSwapOpen(int moduleType);
  void ModuleSwapClose();
  void OpenHighscores();
  void CloseHighscore(float t);
  void ExitToMenu();
  void ShowDeletePopup();
  void UnlockEverything();
  void SetLevelDifficulty(int difficulty);
  /// Back out of the screen on show: a dialog declines, another screen returns to the map.
  void Back();

  // Called by the map.
  void SetActiveNode(LevelNode* node, LevelCluster* cluster);
  void SetAttackPreview(PlayerAttackType attackType);
  void SetAbilityPreview(PlayerMovementType movementType);
  void SetLeaderboards(const std::vector<std::vector<std::string>>& times);
  void HidePlayerCenterButton();
  void ShowPlayerCenterButton();
  void SetStatePaused();
  void SetStateUnpaused();
  void EnterHighlight(GameObject* go);
  void ExitHighlight();

  // Pop-ups.
  void UnlockSectionPopUp(int32_t section);
  void IncomingUpdatePopUp(int32_t n);

  /// A modal dialog is up.
  bool DialogShown() const;
  /// The last rows passed on by a node (what a fixed list would show).
  const std::vector<std::vector<std::string>>& leaderboardRows() const { return _rows; }

  void OnCreate() override;
  void OnStart() override;

 private:
  Routine Guidance();
  void SpecificNodeLogic(int32_t nodeId);
  void SwitchOffCollidersBelow(int32_t n);
  void ShowLevelName(int32_t levelId);
  void SlideChildren(GameObject* parent, bool open, float step, bool except);
  void FadeOverlay(float alpha, float seconds);
  void RefreshLoadout();
  void ShowDialog(const char* title, const char* message, const char* confirm, const char* decline,
                  std::function<void()> onConfirm, std::function<void()> onDecline);
  GameObject* FindNode(int32_t levelId) const;

  LocalizedText _levelName;
  LocalizedText _attackName, _moveName, _attackRental, _moveRental;
  LocalizedText _leaderboardName;
  std::vector<std::vector<std::string>> _rows;
};

}  // namespace rr
