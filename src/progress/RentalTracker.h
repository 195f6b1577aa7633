// RentalTracker: the map's reminder of a running module rental: the fights left, shown while a
// rental runs and hidden when none does. It slides with the level select's panels (the
// UI_Slide on its object); Hide puts it at its closed place at once.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class Text;

class RentalTracker : public Component {
 public:
  Ref<Text> textObj;          // the fights left
  bool _textEnabled = false;  // the text is shown

  void EnableText();
  void DisableText();
  /// Writes the fights left in decimal.
  void UpdateText(int32_t count);
  bool RentalIsActive() const { return _textEnabled; }
  void Hide();

  void OnUpdate() override;

 private:
  int32_t _shown = -1;  // the count on show
};

}  // namespace rr
