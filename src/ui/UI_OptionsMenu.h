// UI_OptionsMenu: the options page, opened from the main menu and from the pause screen (in a
// fight and on the map). It owns its rows, its open and closed state, the keyboard focus and
// the two modes that take the keys for themselves: binding the button key and typing the
// display name. What it changes is GameOptions' (applied at once, kept in the stored settings)
// and the save's (the two volumes, as the pause screen keeps them); nothing is kept here.
//
// Rows, top to bottom: music and effects volume (the pause screen's sliders), window or full
// screen, the display, vsync, the button key, reduce motion, the display name, telemetry, and
// "Back". The mouse uses each row's control; the keys: Up and Down move the focus, Left and
// Right change the focused row (a slider by one step, a choice to its other value), Enter (or
// the button key) uses it, Escape closes the page. Binding: the next key pressed is the button
// unless it is one the game keeps (one warning, the old key stays); Escape or a click cancels.
// Typing: characters typed join the name, Backspace takes the last one off, Enter or a click
// keeps it (by the leaderboard's rules: a refused name leaves the old one), Escape gives it up.
//
// While it is open, or in the frame it closed, HoldsKeys() is true: the pause screen and the
// map leave Escape and P to it. The layout is the template "UI_OptionsMenu", on its own canvas
// above the pause screen and below the dialog; it opens and closes with a 0.1 s fade on real
// time, so it works while the game is frozen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class CanvasGroup;
class GameObject;
class Graphic;
class Selectable;
class Slider;
class Text;
class UI_Slider;

class UI_OptionsMenu : public Component {
 public:
  enum class Option { Music, Effects, Window, Display, Vsync, ButtonKey, ReduceMotion, DisplayName, Telemetry, Back };
  /// What takes the keys now.
  enum class Mode { Browsing, Binding, Typing };

  static constexpr const char* TEMPLATE = "UI_OptionsMenu";
  static constexpr const char* OPENING_ID = "OptionsOpening";
  static constexpr const char* CLOSING_ID = "OptionsClosing";
  static constexpr float FADE_TIME = 0.1f;  // seconds, real time

  /// One row of the page (authored by the template).
  struct Row {
    Option option = Option::Back;
    Ref<GameObject> root;       // the row, where the focus marker goes
    Ref<Selectable> control;    // its slider or button
    Ref<Text> value;            // what a choice row shows (nullptr for sliders and Back)
  };

  // Authored.
  Ref<CanvasGroup> group;       // shows the page and says whether it takes input
  Ref<GameObject> focusMarker;  // the bar behind the focused row
  std::vector<Row> rows;

  /// Shows the page with the options as they stand now; nothing happens when it is already open.
  void Open();
  /// Hides the page (giving up a binding or a name being typed); nothing happens when closed.
  void Close();
  bool IsOpen() const { return _open; }
  /// Open, or closed in this very frame: the key that closed it belongs to no one else.
  bool HoldsKeys() const;

  Mode mode() const { return _mode; }
  Option focused() const;
  /// Moves the focus to `option` (keys and tests).
  void Focus(Option option);
  /// Uses the row of `option` as a click or Enter would: a choice takes its next value, the
  /// button key starts binding, the name starts typing, Back closes.
  void Use(Option option);
  /// Changes the row of `option` by `step` (−1 or +1), as Left and Right do.
  void Step(Option option, int step);
  /// Refreshes every row from the settings and the save.
  void Refresh();
  /// What the row of `option` shows now (tests, the keyboard's view).
  std::string ValueText(Option option) const;

  static void RegisterTemplate();

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  const Row* RowOf(Option option) const;
  void ReadBrowsingKeys();
  void ReadBinding();
  void ReadTyping();
  void FinishTyping(bool keep);
  void SliderChanged(Option option);
  void FollowPointer();
  void PlaceMarker();
  void SetValue(Option option, const std::string& text);
  std::string Word(const char* key) const;

  bool _open = false;
  long _closedFrame = -1;  // the frame the page last closed in
  long _openedFrame = -1;  // the frame it opened in: its key is not read again
  Mode _mode = Mode::Browsing;
  int _focus = 0;           // index into rows
  std::string _typed;       // the name being typed
  int _locale = -1;         // the locale the values were written in
  Ref<UI_Slider> _musicLabel, _sfxLabel;
};

}  // namespace rr
