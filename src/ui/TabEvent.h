// TabEvent: the scene event a TabGroup raises for each tab it generates, with the page the tab
// stands for and the tab itself (the swap screen's guidance listens to it).
#pragma once

#include "platform/core/ActionList.h"

namespace rr {

class TabButton;
struct ModulePageInfo;

class TabEvent : public ActionList<const ModulePageInfo&, TabButton&> {};

}  // namespace rr
