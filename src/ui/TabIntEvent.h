// TabIntEvent: the scene event a TabGroup raises when a tab is selected, with the tab's index
// in the group.
#pragma once

#include "platform/core/ActionList.h"

namespace rr {

class TabIntEvent : public ActionList<int> {};

}  // namespace rr
