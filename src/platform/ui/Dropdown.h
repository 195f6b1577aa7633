// Dropdown: a control that shows the chosen entry of a list of texts (the language list) and,
// when clicked, opens the list below itself; a click on an entry chooses it, a click anywhere
// else closes the list. The open list draws above every other canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ActionList.h"
#include "platform/ui/Selectable.h"

namespace rr {

class Text;
class GameObject;

class Dropdown : public Selectable {
 public:
  static constexpr int kListSortingOrder = 30000;  // the open list covers every pop-up

  std::vector<std::string> options;
  /// Shows the chosen entry (optional).
  Ref<Text> captionText;
  /// Height of one entry of the open list and its text size (canvas units).
  float itemHeight = 40;
  float itemFontSize = 24;
  Color listColor = KeyColor(KeyGrey::Slot0);
  Color itemTextColor = KeyColor(KeyGrey::Slot4);
  /// Runs with the new index whenever it changes through SetValue or a choice in the list.
  ActionList<int> onValueChanged;

  int value() const { return _value; }
  /// Chooses an entry (clamped to the list); the actions run only when it changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  /// Puts the chosen entry's text into the caption.
  void RefreshShownValue();

  bool isExpanded() const { return static_cast<bool>(_list); }
  void Show();
  void Hide();

  void OnPointerClick(Vector2 screen) override;
  void OnStart() override { RefreshShownValue(); }

 private:
  int _value = 0;
  Ref<GameObject> _list;
  Ref<GameObject> _blocker;
};

}  // namespace rr
