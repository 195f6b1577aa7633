// StaticLabel: an interface text that shows one "UI Text" entry and follows the language.
// It binds the Text on its own object when it is created, with the named values of
// `variables` filled in.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/text/Localization.h"
#include "platform/text/LocalizedText.h"

namespace rr {

class StaticLabel : public Component {
 public:
  std::string key;  // "UI Text" key
  TextVariables variables;  // filled into the entry ({licence})

  void OnCreate() override;

 private:
  LocalizedText _binding;
};

}  // namespace rr
