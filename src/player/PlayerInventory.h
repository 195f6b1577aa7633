// PlayerInventory: the small things the ship carries: a picked-up item (a carried bomb), the
// arrow of the bow attacks with its level, and whether the ship is growing.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class PlayerInventory : public Component {
 public:
  bool _isCarryingItem = false;
  bool _isCarryingArrow = true;
  bool _growing = true;
  int arrowLevel = 1;

  void ItemPickedUp() { _isCarryingItem = true; }
  void ItemDropped() { _isCarryingItem = false; }
  bool HasItem() const { return _isCarryingItem; }
  void ArrowPickedUp(int level) {
    arrowLevel = level;
    _isCarryingArrow = true;
  }
  void ArrowShot() { _isCarryingArrow = false; }
  bool HasArrow() const { return _isCarryingArrow; }
  bool IsGrowing() const { return _growing; }
  void SetGrowing(bool growing) { _growing = growing; }
  void ResetPlayerInventory() {
    _isCarryingItem = false;
    _isCarryingArrow = true;
  }
};

}  // namespace rr
