/*
 * Keeps the chosen index within the options and builds the open list on demand from ordinary
 * interface objects. Show creates a blocker and a list, each with its own nested canvas, and _list
 * alone decides isExpanded. An entry's button calls SetValue and then Hide, the blocker's button
 * calls just Hide, and Hide destroys both objects.
 */
#include "platform/ui/Dropdown.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/text/Text.h"
#include "platform/core/World.h"

namespace rr {

namespace {
// A blocker large enough to cover any screen, canvas units.
constexpr float kBlockerSize = 100000;
}

void Dropdown::SetValueWithoutNotify(int index) {
  int n = static_cast<int>(options.size());
  // An empty list gives 0 without reaching Clamp, whose upper bound would be -1. With 3 options, 7
  // becomes 2 and -5 becomes 0.
  _value = n == 0 ? 0 : Mathf::Clamp(index, 0, n - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  int before = _value;
  SetValueWithoutNotify(index);
  // Compares the clamped value, so SetValue(9) on 3 options with entry 2 already chosen runs no
  // actions.
  if (_value != before) onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
  Text* t = captionText.get();
  if (!t) return;
  // options is public and can shrink after a choice; an index past its end then blanks the
  // caption.
  t->SetText(_value >= 0 && _value < static_cast<int>(options.size()) ? options[static_cast<size_t>(_value)] : std::string());
}

void Dropdown::Show() {
  if (isExpanded() || !isInteractable()) return;
  World& w = world();
  // The blocker catches a click outside the list and closes it.
  GameObject* blocker = w.CreateObject("Blocker", &gameObject());
  auto* bc = blocker->AddComponent<Canvas>();
  bc->overrideSorting = true;
  // One below the list, so the entries are hit before the blocker.
  bc->sortingOrder = kListSortingOrder - 1;
  // Relies on Canvas::OnCreate having added the RectTransform.
  RectTransform* brt = blocker->GetComponent<RectTransform>();
  brt->sizeDelta = {kBlockerSize, kBlockerSize};
  auto* bi = blocker->AddComponent<Image>();
  // Hit testing looks at the rectangle and not the colour, so a clear image still catches clicks.
  bi->color = Color::clear();
  blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
  _blocker = blocker;

  GameObject* list = w.CreateObject("Dropdown List", &gameObject());
  auto* lc = list->AddComponent<Canvas>();
  lc->overrideSorting = true;
  lc->sortingOrder = kListSortingOrder;
  RectTransform* lrt = list->GetComponent<RectTransform>();
  lrt->anchorMin = {0, 0};
  lrt->anchorMax = {1, 0};
  // The pivot at the list's top edge and the anchors along the control's bottom edge make it hang
  // below at the same width.
  lrt->pivot = {0.5f, 1};
  lrt->anchoredPosition = {0, 0};
  lrt->sizeDelta = {0, itemHeight * static_cast<float>(options.size())};
  list->AddComponent<Image>()->color = listColor;
  list->AddComponent<VerticalLayoutGroup>();
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = w.CreateObject("Item " + std::to_string(i) + ": " + options[i], list);
    item->AddComponent<RectTransform>()->sizeDelta = {0, itemHeight};
    auto* ii = item->AddComponent<Image>();
    ii->color = Color::clear();
    int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.AddListener([this, index] {
      // onValueChanged runs while the list is still open, because Hide comes second.
      SetValue(index);
      Hide();
    });
    GameObject* label = w.CreateObject("Item Label", item);
    label->AddComponent<RectTransform>()->Stretch();
    auto* t = label->AddComponent<Text>();
    t->SetText(options[i]);
    t->fontSize = itemFontSize;
    t->color = itemTextColor;
    t->alignment = TextAlign::Center;
    t->verticalAlignment = TextVerticalAlign::Middle;
    t->raycastTarget = false;
  }
  _list = list;
}

void Dropdown::Hide() {
  if (GameObject* l = _list.get()) rr::Destroy(l);
  if (GameObject* b = _blocker.get()) rr::Destroy(b);
  // Clearing the references makes isExpanded false at once, without depending on when the
  // destroyed objects go away.
  _list = nullptr;
  _blocker = nullptr;
}

void Dropdown::OnPointerClick(Vector2) {
  if (!isInteractable()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

}  // namespace rr
