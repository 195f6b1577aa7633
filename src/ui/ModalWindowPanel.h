// ModalWindowPanel: the one modal dialog of a scene: a box with an optional title, a message
// and up to three buttons (confirm, decline, alternate), each with a localized label and an
// action. Every question the game asks goes through ShowAsDialog; the texts are (table, key)
// pairs of "UI Text", so the dialog follows the language while it is open.
//
// The box scales open (0.3 s, out-back) and shut (0.3 s, in-back) on real time, so dialogs work
// while the game is frozen. A button runs its action and then closes the panel; an action that
// opens the next page wins over that close: the opening stops the pending close, and the panel
// stays up with the new page.
//
// Keys: Enter presses the focused button (the confirm button until the arrows move the focus);
// Left and Right move the focus over the buttons shown, which the focused face shows, and
// once they have, the gamepad's south button presses it too (before, that button is the
// ship's and must not answer a dialog by chance). A closing dialog takes no keys and no
// presses: it has had its answer. A key press answers once in its frame, whoever hears it.
//
// The look (a dimmed backdrop, the box, the rows) is the template "ModalWindowPanel"
// (RegisterTemplate), drawn on its own canvas above the HUD and scaled with the window.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/draw/Color.h"
#include "platform/text/LocalizedText.h"
#include "platform/tween/Tween.h"

namespace rr {

class Button;
class Image;
class Text;

class ModalWindowPanel : public Component {
 public:
  static constexpr const char* TEMPLATE = "ModalWindowPanel";
  static constexpr float OPEN_TIME = 0.3f;   // seconds, real time
  static constexpr float CLOSE_TIME = 0.3f;  // seconds, real time
  static constexpr const char* TEXT_TABLE = "UI Text";

  using Action = std::function<void()>;

  Ref<GameObject> box;                   // scaled open and shut
  Ref<GameObject> headerArea;            // holds the title; shown only with a title
  Ref<Text> titleField;
  Ref<GameObject> contentArea;
  Ref<GameObject> verticalLayoutArea;    // the dialog form's body
  Ref<Image> heroImage;                  // hidden in the dialog form
  Ref<Text> heroText;                    // the message
  Ref<GameObject> horizontalLayoutArea;  // icon-and-text body; hidden in the dialog form
  Ref<GameObject> iconContainer;
  Ref<Image> iconImage;                  // hidden in the dialog form
  Ref<Text> iconText;
  Ref<GameObject> footerArea;            // holds the buttons
  Ref<Button> confirmButton, declineButton, alternateButton;
  Action onConfirmCallback, onDeclineCallback, onAlternateCallback;
  Tween _openTween, _closeTween;

  /// The full form: an empty title key shows no header; an empty decline or alternate action
  /// hides that button. The confirm button always shows.
  void ShowAsDialog(const LocalizedString& title, const LocalizedString& message, const LocalizedString& confirmMessage,
                    const LocalizedString& declineMessage, const LocalizedString& alternateMessage,
                    Action confirmAction, Action declineAction, Action alternateAction);
  /// Confirm labelled "Continue", no other button.
  void ShowAsDialog(const LocalizedString& title, const LocalizedString& message, Action confirmAction);
  /// Confirm labelled "Continue", decline labelled "Back".
  void ShowAsDialog(const LocalizedString& title, const LocalizedString& message, Action confirmAction,
                    Action declineAction);

  /// The buttons' presses; ignored while the dialog is closing (it has had its answer).
  void Confirm();
  void Decline();
  void Alternate();
  /// Presses the focused button (confirm while no focus is shown).
  void PressFocused();
  /// Activates the panel and scales the box open.
  void Show();
  /// Scales the box shut, then deactivates the panel.
  void Close();

  /// The texts now bound to the title, the message and the three labels (what tests read).
  const LocalizedText& title() const { return _title; }
  const LocalizedText& message() const { return _message; }
  const LocalizedText& confirmLabel() const { return _confirmLabel; }
  const LocalizedText& declineLabel() const { return _declineLabel; }
  const LocalizedText& alternateLabel() const { return _alternateLabel; }

  /// The button the keys press now: 0 confirm, 1 decline, 2 alternate; -1 before the arrows
  /// moved the focus (Enter then presses confirm).
  int focused() const { return _focused; }

  void OnCreate() override;
  void OnUpdate() override;

  /// Registers the template "ModalWindowPanel": an inactive panel ready for ShowAsDialog.
  static void RegisterTemplate();

 private:
  void Bind(LocalizedText& binding, Ref<Text> field, const LocalizedString& s);
  void SetButton(Ref<Button>& button, LocalizedText& label, const LocalizedString& s, bool shown);
  void Press(const Action& action);
  /// The three buttons in their order on screen.
  Button* ButtonAt(int index) const;
  void MoveFocus(int step);
  void ShowFocus();

  bool _openStarted = false;  // the running open animation has begun
  bool _closing = false;      // Close was asked and no page came since
  bool _newPage = false;      // Show ran (during a button's action: the action opened a page)
  long _keyFrame = -1;        // the frame whose key press PressFocused answered
  int _focused = -1;
  Color _faceColor, _labelColor;  // a button's look when it is not focused
  bool _looksKept = false;        // the two colours above have been read from the buttons
  LocalizedText _title, _message, _iconMessage, _confirmLabel, _declineLabel, _alternateLabel;
};

}  // namespace rr
