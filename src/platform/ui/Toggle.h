// Toggle: an on/off control (the consent check box, the background-noise switch). A click
// flips it; its `graphic` (the check mark) is shown only while it is on.
#pragma once

#include "platform/core/ActionList.h"
#include "platform/ui/Selectable.h"

namespace rr {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  /// Runs with the new value whenever it changes through SetIsOn or a click.
  ActionList<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  /// Sets the value; the actions run only when it changes.
  void SetIsOn(bool on);
  /// Sets the value without running the actions.
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(Vector2 screen) override;
  void OnStart() override { ShowState(); }

 private:
  void ShowState();
  bool _isOn = false;
};

}  // namespace rr
