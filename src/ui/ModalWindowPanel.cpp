#include "ui/ModalWindowPanel.h"

#include "presentation/GameGreys.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/ScreenLayout.h"

namespace rr {

namespace {
// The template's layout, in canvas units of the 1280 × 720 reference screen (the canvas scales
// it to the window, so it reads the same at any size).
constexpr int kSortingOrder = 500;                  // above the HUD canvases
constexpr float kBackdropAlpha = 0.6f;              // how much of the game shows behind
constexpr float kBoxWidth = 760, kBoxHeight = 380;  // the box with its frame
constexpr float kFrame = 6;                         // frame width around the box
constexpr float kHeaderHeight = 70, kContentHeight = 190, kFooterHeight = 84;
constexpr float kTitleSize = 40, kMessageSize = 30, kLabelSize = 28;
// Three buttons with two gaps take 3 × 210 + 2 × 24 = 678 units, within the 712 left of the box
// width once two frames of 6 and two paddings of 18 are taken off 760.
constexpr float kButtonWidth = 210, kButtonHeight = 62, kButtonSpacing = 24;
constexpr float kPadding = 18;

// The RectTransform is added here, so the builders below use GetComponent<RectTransform>() on a
// node without a null check.
GameObject* Node(GameObject* parent, const char* name) {
  GameObject* g = parent->world().CreateObject(name, parent);
  g->AddComponent<RectTransform>();
  return g;
}

Text* AddLabel(GameObject* g, float size, KeyGrey grey) { return ScreenLayout::AddText(g, size, grey); }

// The label's text comes with each page.
Button* AddButton(GameObject* footer, const char* name) {
  return ScreenLayout::AddButton(footer, name, nullptr, {kButtonWidth, kButtonHeight}, kLabelSize);
}

void BuildPanel(GameObject& root) {
  ScreenLayout::OverlayRoot(root, kSortingOrder);

  // The backdrop dims the game and keeps the pointer off it.
  GameObject* backdrop = Node(&root, "Backdrop");
  backdrop->GetComponent<RectTransform>()->Stretch();
  backdrop->AddComponent<Image>()->color = KeyColor(GameGreys::Background, kBackdropAlpha);

  GameObject* box = Node(&root, "Box");
  box->GetComponent<RectTransform>()->sizeDelta = {kBoxWidth, kBoxHeight};
  box->AddComponent<Image>()->color = KeyColor(GameGreys::UI);
  GameObject* inner = Node(box, "Inner");
  auto* irt = inner->GetComponent<RectTransform>();
  irt->Stretch();
  irt->sizeDelta = {-2 * kFrame, -2 * kFrame};
  inner->AddComponent<Image>()->color = KeyColor(GameGreys::Background);
  auto* rows = inner->AddComponent<VerticalLayoutGroup>();
  rows->padding = {kPadding, kPadding, kPadding, kPadding};
  rows->childAlignment = ChildAlignment::MiddleCenter;

  GameObject* header = Node(inner, "Header");
  header->GetComponent<RectTransform>()->sizeDelta = {0, kHeaderHeight};
  GameObject* title = Node(header, "Title");
  title->GetComponent<RectTransform>()->Stretch();
  Text* titleText = AddLabel(title, kTitleSize, GameGreys::Extra);

  GameObject* content = Node(inner, "Content");
  content->GetComponent<RectTransform>()->sizeDelta = {0, kContentHeight};
  GameObject* vertical = Node(content, "Vertical");
  vertical->GetComponent<RectTransform>()->Stretch();
  GameObject* heroImage = Node(vertical, "Hero Image");
  heroImage->GetComponent<RectTransform>()->Stretch();
  auto* hero = heroImage->AddComponent<Image>();
  GameObject* heroTextObj = Node(vertical, "Hero Text");
  heroTextObj->GetComponent<RectTransform>()->Stretch();
  Text* heroText = AddLabel(heroTextObj, kMessageSize, GameGreys::UI);
  GameObject* horizontal = Node(content, "Horizontal");
  horizontal->GetComponent<RectTransform>()->Stretch();
  GameObject* iconContainer = Node(horizontal, "Icon Container");
  auto* icrt = iconContainer->GetComponent<RectTransform>();
  icrt->SetAnchors({0, 0.5f}, {0, 0.5f});
  icrt->pivot = {0, 0.5f};
  icrt->sizeDelta = {kContentHeight, kContentHeight};
  GameObject* iconImageObj = Node(iconContainer, "Icon Image");
  iconImageObj->GetComponent<RectTransform>()->Stretch();
  auto* icon = iconImageObj->AddComponent<Image>();
  GameObject* iconTextObj = Node(horizontal, "Icon Text");
  auto* itrt = iconTextObj->GetComponent<RectTransform>();
  itrt->Stretch();
  itrt->anchoredPosition = {kContentHeight / 2, 0};
  itrt->sizeDelta = {-kContentHeight, 0};
  Text* iconText = AddLabel(iconTextObj, kMessageSize, GameGreys::UI);

  GameObject* footer = Node(inner, "Footer");
  footer->GetComponent<RectTransform>()->sizeDelta = {0, kFooterHeight};
  auto* buttons = footer->AddComponent<HorizontalLayoutGroup>();
  buttons->spacing = kButtonSpacing;
  buttons->controlChildHeight = false;
  buttons->childAlignment = ChildAlignment::MiddleCenter;
  Button* confirm = AddButton(footer, "Confirm");
  Button* decline = AddButton(footer, "Decline");
  Button* alternate = AddButton(footer, "Alternate");

  auto* panel = root.AddComponent<ModalWindowPanel>();
  panel->box = box;
  panel->headerArea = header;
  panel->titleField = titleText;
  panel->contentArea = content;
  panel->verticalLayoutArea = vertical;
  panel->heroImage = hero;
  panel->heroText = heroText;
  panel->horizontalLayoutArea = horizontal;
  panel->iconContainer = iconContainer;
  panel->iconImage = icon;
  panel->iconText = iconText;
  panel->footerArea = footer;
  panel->confirmButton = confirm;
  panel->declineButton = decline;
  panel->alternateButton = alternate;
  Ref<ModalWindowPanel> self = panel;
  confirm->onClick.AddListener([self] { if (self) self->Confirm(); });
  decline->onClick.AddListener([self] { if (self) self->Decline(); });
  alternate->onClick.AddListener([self] { if (self) self->Alternate(); });
  root.SetActive(false);  // hidden until a dialog is shown
}

// Returns null when the button or its label is absent; Bind accepts that, because its callback
// tests the field before writing.
Text* LabelOf(const Ref<Button>& button) {
  if (!button) return nullptr;
  GameObject* label = button->gameObject().FindChild("Label");
  return label ? label->GetComponent<Text>() : nullptr;
}

void SetShown(const Ref<GameObject>& node, bool shown) {
  if (node) node->SetActive(shown);
}
// For a component the whole object it sits on is switched, not just the component, so a hidden
// button takes its label with it.
template <class C>
void SetShown(const Ref<C>& c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}
}  // namespace

void ModalWindowPanel::RegisterTemplate() { Templates::Register({TEMPLATE, BuildPanel}); }

// Without a box the panel still works: Show stops after activating it and Close deactivates it at
// once.
void ModalWindowPanel::OnCreate() {
  if (!box) Log::Warning("ModalWindowPanel '" + gameObject().name() + "' has no box: it opens without animation");
}

void ModalWindowPanel::OnUpdate() {
  if (_closing) return;
  const bool left = Input::GetKeyDown(Key::Left), right = Input::GetKeyDown(Key::Right);
  if (left != right) {
    MoveFocus(right ? 1 : -1);
  } else if (Input::GetKeyDown(Key::Enter) || (_focused >= 0 && Input::GetPadDown())) {
    PressFocused();
  }
}

void ModalWindowPanel::PressFocused() {
  // One key press answers once, though both the panel and its scene (the map) may hear it.
  if (_keyFrame == Time::frameCount()) return;
  _keyFrame = Time::frameCount();
  switch (_focused < 0 ? 0 : _focused) {
    case 1: Decline(); break;
    case 2: Alternate(); break;
    default: Confirm(); break;
  }
}

Button* ModalWindowPanel::ButtonAt(int index) const {
  const Ref<Button>* buttons[] = {&confirmButton, &declineButton, &alternateButton};
  return index >= 0 && index < 3 ? buttons[index]->get() : nullptr;
}

void ModalWindowPanel::MoveFocus(int step) {
  // The first move only shows where the focus is: on confirm, which Enter presses anyway.
  int at = _focused < 0 ? 0 : _focused + step;
  for (int tries = 0; tries < 3; ++tries, at += step) {
    at = (at + 3) % 3;
    if (Button* b = ButtonAt(at); b && b->gameObject().activeSelf()) break;
  }
  _focused = at;
  ShowFocus();
}

void ModalWindowPanel::ShowFocus() {
  if (!_looksKept) {
    // Every button starts with the confirm button's look; focus swaps its face and label.
    if (confirmButton && confirmButton->targetGraphic) _faceColor = confirmButton->targetGraphic->color;
    if (Text* label = LabelOf(confirmButton)) _labelColor = label->color;
    _looksKept = true;
  }
  for (int i = 0; i < 3; ++i) {
    Button* b = ButtonAt(i);
    if (!b) continue;
    const bool focused = i == _focused;
    if (b->targetGraphic) b->targetGraphic->color = focused ? _labelColor : _faceColor;
    if (Text* label = LabelOf(Ref<Button>(b))) label->color = focused ? _faceColor : _labelColor;
  }
}

void ModalWindowPanel::Bind(LocalizedText& binding, Ref<Text> field, const LocalizedString& s) {
  // The callback is set before the binding starts, so a text delivered during Bind already reaches
  // the field. It holds a Ref, so a text that arrives after the field is destroyed is dropped.
  binding.onStringChanged = [field](const std::string& text) {
    if (Text* t = field.get()) t->SetText(text);
  };
  binding.Bind(s);
}

// A hidden button keeps its previous label binding; the label is bound anew the next time the
// button is shown.
void ModalWindowPanel::SetButton(Ref<Button>& button, LocalizedText& label, const LocalizedString& s, bool shown) {
  SetShown(button, shown);
  if (shown) Bind(label, LabelOf(button), s);
}

void ModalWindowPanel::ShowAsDialog(const LocalizedString& title, const LocalizedString& message,
                                    const LocalizedString& confirmMessage, const LocalizedString& declineMessage,
                                    const LocalizedString& alternateMessage, Action confirmAction,
                                    Action declineAction, Action alternateAction) {
  SetShown(horizontalLayoutArea, false);
  SetShown(iconImage, false);
  SetShown(verticalLayoutArea, true);

  // Without a title the old binding is also released, so a language change cannot write the
  // previous page's title into the hidden header.
  bool hasTitle = !title.key.empty();
  SetShown(headerArea, hasTitle);
  if (hasTitle) Bind(_title, titleField, title);
  else _title.Unbind();

  SetShown(heroImage, false);
  if (heroText) Bind(_message, heroText, message);

  onConfirmCallback = std::move(confirmAction);
  // Confirm shows even with an empty action; Press then just closes the panel.
  SetButton(confirmButton, _confirmLabel, confirmMessage, true);

  // Tested before the action is moved away, since a moved-from std::function has no dependable
  // state. A caller that wants a button which only closes passes an empty lambda: `[] {}` counts
  // as an action, `{}` does not.
  bool hasDecline = static_cast<bool>(declineAction);
  SetButton(declineButton, _declineLabel, declineMessage, hasDecline);
  onDeclineCallback = std::move(declineAction);

  bool hasAlternate = static_cast<bool>(alternateAction);
  SetButton(alternateButton, _alternateLabel, alternateMessage, hasAlternate);
  onAlternateCallback = std::move(alternateAction);

  Show();
}

void ModalWindowPanel::ShowAsDialog(const LocalizedString& title, const LocalizedString& message,
                                    Action confirmAction) {
  ShowAsDialog(title, message, {TEXT_TABLE, "Continue"}, {}, {}, std::move(confirmAction), {}, {});
}

void ModalWindowPanel::ShowAsDialog(const LocalizedString& title, const LocalizedString& message,
                                    Action confirmAction, Action declineAction) {
  ShowAsDialog(title, message, {TEXT_TABLE, "Continue"}, {TEXT_TABLE, "Back"}, {}, std::move(confirmAction),
               std::move(declineAction), {});
}

void ModalWindowPanel::Show() {
  gameObject().SetActive(true);
  _closing = false;
  _newPage = true;
  _focused = -1;  // a new page starts with no focus shown
  ShowFocus();
  if (!box) return;
  box->transform().SetLocalScale(Vector3::zero());
  _openTween.Kill();
  _openStarted = false;
  Ref<ModalWindowPanel> self = this;
  // Stopping the close when the opening starts, not here: a button's own close comes right
  // after the action that opened the next page, and must not hide it.
  _openTween = Tweens::ScaleTo(box.get(), 1.0f, OPEN_TIME)
                   .SetEase(Ease::OutBack)
                   .SetRealtime()
                   .OnStart([self] {
                     if (!self) return;
                     self->_openStarted = true;
                     self->_closing = false;  // a new page: the close asked after its action is void
                     self->_closeTween.Kill();
                     self->gameObject().SetActive(true);
                   });
}

void ModalWindowPanel::Close() {
  _closing = true;
  if (!box) {
    gameObject().SetActive(false);
    return;
  }
  Ref<ModalWindowPanel> self = this;
  // A press while the box is still opening: the close takes over. (An opening that has not
  // started yet is a new page, and it wins.)
  if (_openStarted) _openTween.Kill();
  _closeTween.Kill();
  _closeTween = Tweens::ScaleTo(box.get(), 0.0f, CLOSE_TIME)
                    .SetEase(Ease::InBack)
                    .SetRealtime()
                    .OnComplete([self] {
                      if (self) self->gameObject().SetActive(false);
                    });
}

void ModalWindowPanel::Press(const Action& action) {
  // A dialog on its way out takes no second answer: two handlers of one key press (the map's
  // and the panel's own), or a double click, answer once.
  if (_closing) return;
  _newPage = false;
  if (action) {
    Action copy = action;  // the action may show a new page, which replaces the stored actions
    copy();
  }
  Close();
  if (_newPage) _closing = false;  // the new page's opening stops this close: it takes answers
}

void ModalWindowPanel::Confirm() { Press(onConfirmCallback); }
void ModalWindowPanel::Decline() { Press(onDeclineCallback); }
void ModalWindowPanel::Alternate() { Press(onAlternateCallback); }

}  // namespace rr
