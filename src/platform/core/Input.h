// Input: the one button (primary pointer button, touch, the button key, a gamepad button), the
// keys the game reads, the text typed, the pointer position, and the "pointer over interface"
// query.
//
// The button key is Space unless the player binds another (the options page): any key the
// game does not keep for itself (ReservedKey) can stand in. The pointer and the gamepad's
// south button are the button whatever key is bound.
//
// Input sources (scripted text files, the window's event pump) deliver raw events; the World
// turns them into this frame's state in its input phase: "down" and "up" are true only in the
// frame of the change, "held" while pressed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace rr {

// The first thirteen are the game's command keys; the rest are there to be bound as the one
// button (and Backspace for typing). New keys go before Count: the numbers of the first ones
// are kept.
enum class Key {
  Space, R, Escape, Enter, Left, Right, Up, Down, F11, F1, F3, F12, P,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, Q, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F2, F4, F5, F6, F7, F8, F9, F10,
  Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, Minus, Equals, Backquote,
  Count
};

/// Name of a key as written in input scripts and the settings ("Space", "Escape", "A", "Num1").
const char* KeyName(Key k);
/// Parses a key name; false if unknown.
bool ParseKey(const std::string& name, Key& out);
/// Keys the game keeps for itself, which cannot be the button: Escape (backs out, cancels a
/// binding), P (pause), R (restart), F11 (full screen), F1, F3 and F12 (palette, frame rate,
/// screenshot).
bool ReservedKey(Key k);

struct InputEvent {
  // FocusLost: the window stopped being the one the player types into. Text: characters typed
  // (UTF-8), as the system composed them from the keys.
  enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, PadDown, PadUp, FocusLost, Text };
  // Written as {kind, key, position} like the plain struct it was; a Text event sets `text` after.
  InputEvent(Kind k = Kind::PointerDown, Key which = Key::Space, Vector2 at = {}) : kind(k), key(which), position(at) {}
  Kind kind = Kind::PointerDown;
  Key key = Key::Space;
  Vector2 position;  // pointer events: screen pixels, origin top-left
  std::string text;  // Text events
};

/// One frame of button state.
struct ButtonState {
  bool held = false, down = false, up = false;
  void Press() { if (!held) { held = true; down = true; } }
  void Release() { if (held) { held = false; up = true; } }
  void NewFrame() { down = up = false; }
};

struct InputState {
  ButtonState pointer;
  Vector2 pointerPosition;
  std::array<ButtonState, static_cast<size_t>(Key::Count)> keys{};
  ButtonState pad;
  bool focusLost = false;  // the window lost the focus this frame
  std::string typed;       // text typed this frame (UTF-8)
  bool textEntry = false;  // a text field has the keys: key reads answer nothing until it lets go
  Key buttonKey = Key::Space;  // the key that is the one button
  std::function<bool(Vector2)> pointerOverInterface;  // set by the interface layer

  void NewFrame();
  void Apply(const InputEvent& e);
};

/// Something that delivers input events once per frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends the events that happened up to `realTime` seconds since start.
  virtual void Poll(double realTime, std::vector<InputEvent>& out) = 0;
};

// Static accessors with no World at hand: they read the current World's input state.
namespace Input {
bool GetPointerDown();
bool GetPointer();
bool GetPointerUp();
/// Pointer position in screen pixels (origin top-left).
Vector2 pointerPosition();
bool GetKeyDown(Key k);
bool GetKey(Key k);
bool GetKeyUp(Key k);
/// The gamepad's south button went down this frame.
bool GetPadDown();
/// The window lost the focus this frame.
bool FocusLost();
/// Text typed this frame (UTF-8; empty when none).
const std::string& Typed();
/// A text field takes the keys (on) or gives them back (off). While it has them GetKeyDown,
/// GetKey and GetKeyUp answer false, and the button key does not press, so that typing a name
/// never restarts a fight or pauses; the field reads GetTextKeyDown.
void SetTextEntry(bool on);
bool GetTextKeyDown(Key k);
/// The first key that went down this frame, if any (Key::Count when none).
Key FirstKeyDown();
/// The key bound as the one button (Space unless the player chose another).
Key ButtonKey();
/// The one button: pointer, the button key or the gamepad button.
bool GetButtonDown();
bool GetButton();
bool GetButtonUp();
/// Whether the pointer is over an interface element (false without an interface layer).
bool IsPointerOverInterface();
}  // namespace Input

}  // namespace rr
