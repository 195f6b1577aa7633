// UI_ModulePage: the page of the module swap screen that shows the selected tab's module: its
// name and description, its sample clip (looping in a VideoPlayer), its state caption (locked
// with the levels still needed, new, owned, equipped) and the buttons that fit the state
// (equip and tutorial for an owned module, try it for a new one, rent for a locked one). The
// state comes from the page info and the save (ModulePageInfo::GetUnlockedStatus); the
// actions belong to UI_ModuleSwapScreen. The page's parts are children it is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/text/LocalizedText.h"
#include "progress/ModulePageInfo.h"

namespace rr {

class Button;
class DataManager;
class FlexibleGridLayout;
class GameObject;
class Text;
class VideoPlayer;

class UI_ModulePage : public Component {
 public:
  static constexpr const char* LEVELS_TEMPLATE = "UI_ModulePage_LevelsNeeded";
  static constexpr const char* TEXT_TABLE = "UI Text";
  static constexpr int32_t RENTED_ATTACK = 1, RENTED_MOVEMENT = 2;  // the save's rental types

  std::vector<ModulePageInfo> modulePageInfos;  // every page of the current kind
  std::string levelsNeededTemplate = LEVELS_TEMPLATE;  // the "{0}/{1}" count of a locked page
  Ref<Text> moduleName;           // the module's name
  Ref<Text> moduleDescription;    // its description
  Ref<VideoPlayer> videoPlayer;   // the sample clip, looping
  Ref<GameObject> lockedText, availableText, unlockedText, equippedText;  // state captions
  Ref<Button> tutorialButton, swapButton, unlockButton, lockedButton, rentButton;
  Ref<FlexibleGridLayout> buttonGrid;  // the buttons' grid
  Ref<Text> rentLabel;            // the rent button's label

  /// Shows page `index` of `modulePageInfos` (an index outside them throws std::out_of_range).
  void Populate(int index);
  /// The page on show (nullptr before the first Populate).
  const ModulePageInfo* GetCurrentModulePageInfo() const;
  /// The levels-needed count of a locked page: completed levels / the first unlock total.
  void ShowLevelsToUnlock();
  void DeleteLevelsToUnlock();
  bool IsModuleEquipped() const;
  /// The equip button's use and the state caption, for the page on show.
  void UpdateEquipPanel();
  /// "Renting n/5" and not usable while this page's module is the rented one, else "Rent".
  void UpdateRentButton();
  /// The page's index, or -1.
  int currentIndex() const { return _current; }

 private:
  DataManager* Data() const;
  UnlockStatus Status() const;

  int _current = -1;
  LocalizedText _name, _description, _rent;
};

}  // namespace rr
