// UI_ModuleSwapScreen: the module swap screen, opened from the level select's loadout screen
// for the attack or the movement modules. It builds a tab per module (TabGroup), shows the
// selected one on its page (UI_ModulePage) and carries out the page's actions: equip (asking
// first when that ends a rental of the same kind), play the module's tutorial, and rent a
// locked module for a few fights with a rewarded video ("146", or "147" when another rental
// runs, which the player is asked about first; renting the other kind returns that kind to
// Classic). A module never chosen before opens its tutorial level when rented. While the
// map's module tutorial runs (its nodes, the guidance not yet seen) it highlights the Dash
// tab and explains renting once that tab is chosen. Left and Right step through the tabs.
//
// The page lists hold one page per module of the game, each kind in the order of its
// enumeration; the tab of a module is its place in its list, so the equipped module's tab is
// found by its type. The layout is the template "UI_ModuleSwapScreen" (RegisterTemplate); the
// level select gives the screen its place, its fade and its Back button.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progress/ModulePageInfo.h"

namespace rr {

class ModalWindowPanel;
class TabButton;
class TabGroup;
class UI_ModulePage;

class UI_ModuleSwapScreen : public Component {
 public:
  enum class ModuleType { Attack = 0, Move = 1 };

  static constexpr const char* TEMPLATE = "UI_ModuleSwapScreen";
  static constexpr const char* TEXT_TABLE = "UI Text";
  static constexpr int32_t RENTED_ATTACK = 1, RENTED_MOVEMENT = 2;  // the save's rental types

  ModuleType currentModuleType = ModuleType::Attack;
  std::vector<ModulePageInfo> attackModulePageInfo;  // in PlayerAttackType order
  std::vector<ModulePageInfo> moveModulePageInfo;    // in PlayerMovementType order
  int32_t rentCount = 5;                             // fights the rent button rents for
  Ref<ModalWindowPanel> _modalWindowPanel;           // the level select's, taken on the first frame
  Ref<TabGroup> _tabGroup;
  Ref<UI_ModulePage> _page;

  /// Builds the screen for one kind of module and selects the equipped one's tab.
  void Activate(ModuleType moduleType);
  void Deactivate();

  // The page's actions.
  /// Equips the page's module.
  void Swap();
  /// Rents the page's module for `count` fights after a rewarded video.
  void Rent(int32_t count);
  /// Equips the page's module and plays its tutorial level.
  void LoadTutorial();
  /// The page's "try it" button: its tutorial when it has one, else equipping it.
  void TryModule();

  /// Fills the lists from every page of the game (each kind in its enumeration's order).
  void SetPages(const std::vector<ModulePageInfo>& pages);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  static void RegisterTemplate();

 private:
  void PopulateTabs(ModuleType type);
  void PopulateTabPages(ModuleType type);
  void ActivateCurrentTab();
  void RentSwapPopup(ModuleType type, int32_t count);
  void LoadRentTutorial(int32_t count);
  /// Takes the page's module (rented for `rentFor` fights, or equipped with 0) into its tutorial.
  void EnterTutorial(int32_t rentFor);
  void TabTutorial(const ModulePageInfo& info, TabButton& tabButton);
  void TabSelectedTutorial(int index);
  /// Rents the page's module (the tutorial first for a module never chosen) and shows it.
  void RentCurrent(int32_t count);
  bool NeverSelected(const ModulePageInfo& info) const;
  bool GuidanceRuns() const;
  const std::vector<ModulePageInfo>& Pages(ModuleType type) const;
  void FindParts();
};

}  // namespace rr
