// TabGroup: the row of tabs over the module swap screen's page. It makes one TabButton per page
// from its template (GenerateTabs), tints them by state (idle, hovered, selected alphas on
// each tab's background), and on a selection fills the page with the tab's index and raises
// onTabSelected. The tabs are its children, laid out by the group's own layout; it owns them
// and destroys them when it generates new ones.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progress/ModulePageInfo.h"
#include "ui/TabEvent.h"
#include "ui/TabIntEvent.h"

namespace rr {

class TabButton;
class UI_ModulePage;

class TabGroup : public Component {
 public:
  std::vector<Ref<TabButton>> _tabButtons;
  std::string tabTemplate = "TabButton";  // the template of one tab
  Ref<UI_ModulePage> page;
  float idleAlpha = 0.5f;      // background alpha of a tab at rest
  float hoverAlpha = 1;        // under the pointer
  float selectedAlpha = 1;     // the selected one
  Ref<TabButton> _selectedTab;
  TabEvent onGenerateTabs;     // each tab made, with its page
  TabIntEvent onTabSelected;   // the selected tab's index

  /// Adds a tab to the group (once).
  void Subscribe(TabButton* button);
  void OnTabEnter(TabButton* button);
  void OnTabExit(TabButton* button);
  void OnTabSelected(TabButton* button);
  /// Replaces every tab by one per page of `infos`, in order.
  void GenerateTabs(const std::vector<ModulePageInfo>& infos);
  /// Takes every tab away at once (they are freed at the end of the frame).
  void DestroyTabs();
  /// Every tab but the selected one to its idle look.
  void ResetTabs();
  /// Selects the tab at `index`; an index beyond the tabs throws std::out_of_range.
  void ActivateTab(int index);

  /// The selected tab's index among the tabs, or -1.
  int selectedIndex() const;
};

}  // namespace rr
