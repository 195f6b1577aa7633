// AgeReminder: the age-rating notice of the main menu. Pressing its button opens page 1 in the
// scene's dialog ("Age Reminder Title" / "Age Reminder 1", "Next"); page 2 ("Age Reminder 2")
// offers "Previous" back to page 1 and "Continue", which closes the dialog.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class Button;
class ModalWindowPanel;

class AgeReminder : public Component {
 public:
  // Authored.
  Ref<Button> button;  // the badge that opens the notice
  Ref<ModalWindowPanel> modalWindowPanel;

  void ShowPage1();
  void ShowPage2();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  int _listener = 0;
};

}  // namespace rr
