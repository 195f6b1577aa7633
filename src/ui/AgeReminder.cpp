#include "ui/AgeReminder.h"

#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "ui/ModalWindowPanel.h"

namespace rr {

namespace {
LocalizedString Ui(const char* key) { return {ModalWindowPanel::TEXT_TABLE, key}; }
}  // namespace

void AgeReminder::OnCreate() {
  if (!button) return;
  Ref<AgeReminder> self = this;
  _listener = button->onClick.AddListener([self] {
    if (self) self->ShowPage1();
  });
}

void AgeReminder::OnDestroy() {
  if (button) button->onClick.RemoveListener(_listener);
}

void AgeReminder::ShowPage1() {
  if (!modalWindowPanel) return;
  Ref<AgeReminder> self = this;
  modalWindowPanel->ShowAsDialog(Ui("Age Reminder Title"), Ui("Age Reminder 1"), Ui("Next"), {}, {},
                                 [self] { if (self) self->ShowPage2(); }, nullptr, nullptr);
}

void AgeReminder::ShowPage2() {
  if (!modalWindowPanel) return;
  Ref<AgeReminder> self = this;
  modalWindowPanel->ShowAsDialog(Ui("Age Reminder Title"), Ui("Age Reminder 2"), Ui("Previous"), {}, Ui("Continue"),
                                 [self] { if (self) self->ShowPage1(); }, nullptr, [] { Log::Info("Continue"); });
}

}  // namespace rr
