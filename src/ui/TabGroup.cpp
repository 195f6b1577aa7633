#include "ui/TabGroup.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/base/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "ui/TabButton.h"
#include "ui/UI_ModulePage.h"

namespace rr {

namespace {
void SetAlpha(Image* image, float alpha) {
  if (image) image->color.a = alpha;
}
}  // namespace

void TabGroup::Subscribe(TabButton* button) {
  if (!button) return;
  for (const Ref<TabButton>& t : _tabButtons)
    if (t.get() == button) return;
  _tabButtons.push_back(button);
}

void TabGroup::OnTabEnter(TabButton* button) {
  ResetTabs();
  if (button && button != _selectedTab.get()) SetAlpha(button->background.get(), hoverAlpha);
}

void TabGroup::OnTabExit(TabButton*) { ResetTabs(); }

void TabGroup::OnTabSelected(TabButton* button) {
  if (!button) return;
  _selectedTab = button;
  ResetTabs();
  SetAlpha(button->background.get(), selectedAlpha);
  if (button->borderBlocker) {
    button->borderBlocker->gameObject().SetActive(true);
    if (button->background) button->borderBlocker->color = button->background->color;
  }
  // The tab's place among its siblings is the page's index in the list it was made from.
  const auto& siblings = gameObject().children();
  const int index = static_cast<int>(std::find(siblings.begin(), siblings.end(), &button->gameObject()) - siblings.begin());
  if (page) page->Populate(index);
  onTabSelected.Invoke(index);
}

void TabGroup::DestroyTabs() {
  // Taken off the group now, so the new tabs are the group's only children this frame.
  for (GameObject* child : std::vector<GameObject*>(gameObject().children())) {
    if (!child->GetComponent<TabButton>()) continue;
    child->SetActive(false);
    child->SetParent(nullptr, false);
    world().Destroy(child);
  }
  _tabButtons.clear();
  _selectedTab = nullptr;
}

void TabGroup::GenerateTabs(const std::vector<ModulePageInfo>& infos) {
  DestroyTabs();
  const Template* made = Templates::Find(tabTemplate);
  assert(made && "TabGroup: the tab template is registered with the screen");
  if (!made) return;
  for (const ModulePageInfo& info : infos) {
    GameObject* g = Instantiate(*made, &gameObject());
    auto* tab = g->GetComponent<TabButton>();
    if (!tab) continue;
    tab->_tabGroup = this;
    tab->SetIcon(info.moduleIcon);
    tab->SetName(info.moduleName);
    Subscribe(tab);
    onGenerateTabs.Invoke(info, *tab);
  }
  ResetTabs();
}

void TabGroup::ResetTabs() {
  for (const Ref<TabButton>& tab : _tabButtons) {
    if (!tab || tab == _selectedTab) continue;
    SetAlpha(tab->background.get(), idleAlpha);
    if (tab->borderBlocker) tab->borderBlocker->gameObject().SetActive(false);
  }
}

void TabGroup::ActivateTab(int index) {
  if (index < 0 || index >= static_cast<int>(_tabButtons.size()))
    throw std::out_of_range(Format("TabGroup: no tab {0} of {1}", index, _tabButtons.size()));
  OnTabSelected(_tabButtons[static_cast<size_t>(index)].get());
}

int TabGroup::selectedIndex() const {
  for (size_t i = 0; i < _tabButtons.size(); ++i)
    if (_tabButtons[i] == _selectedTab && _selectedTab) return static_cast<int>(i);
  return -1;
}

}  // namespace rr
