// LinkTextHandler: makes the links of a text element work (the consent sentence of the main
// menu). It listens to the Text on its own object; a click on a link whose id is a web address
// (http:// or https://) opens it in the system's browser, the id "OpenAdHelp" asks the sign-in
// manager for its advertisement help, and any other id does nothing.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class Text;

class LinkTextHandler : public Component {
 public:
  static constexpr const char* AD_HELP_LINK = "OpenAdHelp";

  /// What a click on the link `id` does (see the banner).
  void OpenLink(const std::string& id);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  Ref<Text> _text;
  int _listener = 0;
};

}  // namespace rr
