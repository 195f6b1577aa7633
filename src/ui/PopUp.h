// PopUp: a notice the player clicks away. Each time it is shown it shows the scene's fade node
// (tagged "UI/Fade") and fades that node's image to half opacity over 0.2 s, and draws its own
// canvas on top of the others (sorting order 100). The first primary click anywhere hides the
// popup and the fade node and puts its drawing order back. SetText shows a "UI Text" entry.
// The template "PopUp" (RegisterTemplate) is a full-screen canvas with the notice's text, hidden
// until someone shows it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/text/LocalizedText.h"

namespace rr {

class Canvas;
class Text;

class PopUp : public Component {
 public:
  static constexpr const char* TEMPLATE = "PopUp";
  static constexpr const char* FADE_TAG = "UI/Fade";
  static constexpr float FADE_ALPHA = 0.5f;   // the fade image's opacity while the popup shows
  static constexpr float FADE_TIME = 0.2f;    // seconds, real time
  static constexpr int TOP_SORTING_ORDER = 100;

  // Authored.
  Ref<Text> text;        // the notice
  Ref<GameObject> fade;  // the fade node tagged "UI/Fade"; found by its tag when not set

  /// Shows the "UI Text" entry `key` in the notice.
  void SetText(const std::string& key);

  static void RegisterTemplate();

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Hide();
  LocalizedText _binding;
  Ref<Canvas> _canvas;
  int _normalOrder = 0;
  bool _normalOverride = false;
  bool _shownThisFrame = false;  // the click that opened it does not close it
};

}  // namespace rr
