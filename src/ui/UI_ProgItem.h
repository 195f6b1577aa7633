// UI_ProgItem: one unlock line of the cluster panel: shown only while its text says something
// (more than one character).
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/text/LocalizedText.h"

namespace rr {

class CanvasGroup;
class Text;

class UI_ProgItem : public Component {
 public:
  Ref<Text> txt;
  size_t len = 0;  // characters of the text, last frame

  /// Shows the "UI Text" entry `key` (in every language).
  void SetKey(const std::string& key);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  Ref<CanvasGroup> _canvas;
  LocalizedText _binding;
};

}  // namespace rr
