// TabButton: one tab of a TabGroup: a module's icon over a background that the group tints by
// state (idle, hovered, selected), and the border blocker that joins the selected tab to the
// page below it, and the module's name under the icon. The pointer drives it: a click selects it, entering hovers it, leaving resets
// the group's looks. The group is the TabGroup on its parent, found on the first frame with the
// three images named "Background", "Module Image" and "Module Image Shadow".
//
// The template "TabButton" (RegisterTemplate) is the tab the swap screen's group copies.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/text/LocalizedText.h"
#include "platform/ui/EventSystem.h"

namespace rr {

class Image;
class TabGroup;
class Text;

class TabButton : public PointerHandler {
 public:
  static constexpr const char* TEMPLATE = "TabButton";
  static constexpr float ICON_SIZE = 44;         // canvas units, the module's mark on the tab
  static constexpr float SHADOW_OFFSET = 3;      // canvas units, down and right
  static constexpr float SHADOW_ALPHA = 0.5f;

  Ref<TabGroup> _tabGroup;
  Ref<Image> background, moduleImage, moduleImageShadow;
  Ref<Image> borderBlocker;  // shown under the selected tab, in its background's colour

  /// Sets both module images to the picture `newIcon` (a file under assets/); an empty name or a
  /// picture that cannot be read keeps the drawn mark.
  void SetIcon(const std::string& newIcon);
  /// The icon's file (empty: the drawn mark).
  const std::string& icon() const { return _icon; }
  /// Shows the module's name ("UI Text" key) on the tab, under its icon.
  void SetName(const std::string& key);
  Text* nameText() const { return _name.get(); }

  void OnPointerClick(Vector2 screen) override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnCreate() override;
  void OnStart() override;

  static void RegisterTemplate();

 private:
  void FindParts();
  std::string _icon;
  Ref<Text> _name;
  LocalizedText _nameText;
};

}  // namespace rr
