// UI_RentButton: the label of an attack module's rent button: "RENTING (n/5)" while that attack
// is the rented, equipped one, else "RENT" ("UI Text" entries of those names). It reads the save
// each time it is shown; the label is the first Text among its children.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/text/LocalizedText.h"

namespace rr {

class Text;

class UI_RentButton : public Component {
 public:
  int32_t attackId = 0;  // the PlayerAttackType of the button's module

  /// Writes the label from the save (what showing the button does).
  void Refresh();
  const std::string& label() const { return _binding.text(); }

  void OnCreate() override;
  void OnEnable() override { Refresh(); }

 private:
  Ref<Text> _text;
  LocalizedText _binding;
};

}  // namespace rr
