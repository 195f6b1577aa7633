// RentalTrackerOverlay: the line of the win and loss screens that tells a renting player how
// many rented fights are left ("Renting 3/5"), or that the rental is over. Its text is the
// first Text among its children, found when it is created.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/text/LocalizedText.h"

namespace rr {

class Text;

class RentalTrackerOverlay : public Component {
 public:
  /// "Renting {count}/5", or "Rental over" with `count` 0 or less.
  void UpdateTracker(int32_t count);
  /// What the result screens show after a fight of `levelId`: the fights left once this one
  /// is used up (the tutorial, level 0, uses none).
  void ShowFightsLeft(int32_t levelId);
  const LocalizedText& binding() const { return _binding; }

  void OnCreate() override;

 private:
  Ref<Text> _text;
  LocalizedText _binding;
};

}  // namespace rr
