// CanvasGroup: a fading group: the opacity of every element under an object, and whether they
// take pointer input (`interactable` for controls, `blocksRaycasts` for any hit at all).
// Groups multiply down the tree unless one sets `ignoreParentGroups`.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class CanvasGroup : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::CanvasGroup;  // found by its mark, not a cast
  using KindClass = CanvasGroup;
  CanvasGroup() { MarkKind(kKind); }

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

/// Whether the canvas groups above `obj` (and on it) allow its controls to be used.
bool GroupsAllowInteraction(const class GameObject& obj);

}  // namespace rr
