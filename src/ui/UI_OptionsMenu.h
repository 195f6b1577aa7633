// UI_OptionsMenu: the options page, opened from the main menu and from the pause screen. It
// owns its own open and closed state and its layout (the template "UI_OptionsMenu", drawn on
// its own canvas above the pause screen); what it changes lives in the stored settings and the
// save, not here.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class CanvasGroup;

class UI_OptionsMenu : public Component {
 public:
  static constexpr const char* TEMPLATE = "UI_OptionsMenu";

  // Authored.
  Ref<CanvasGroup> group;  // shows the page and says whether it takes input

  /// Shows the page and lets it take input; nothing happens when it is already open.
  void Open();
  /// Hides the page; nothing happens when it is already closed.
  void Close();
  bool IsOpen() const { return _open; }

  static void RegisterTemplate();

  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool _open = false;
  bool _openedThisFrame = false;  // the key that opened the page does not close it
};

}  // namespace rr
