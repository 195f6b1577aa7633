// Input: the one button (primary pointer button, touch, Space, a gamepad button), the keys the
// game reads, the pointer position, and the "pointer over interface" query.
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

enum class Key { Space, R, Escape, Enter, Left, Right, Up, Down, F11, F1, F3, F12, P, Count };

/// Name of a key as written in input scripts ("Space", "Escape", ...).
const char* KeyName(Key k);
/// Parses a key name; false if unknown.
bool ParseKey(const std::string& name, Key& out);

struct InputEvent {
  // FocusLost: the window stopped being the one the player types into.
  enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, PadDown, PadUp, FocusLost };
  Kind kind = Kind::PointerDown;
  Key key = Key::Space;
  Vector2 position;  // pointer events: screen pixels, origin top-left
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
/// The one button: pointer, Space or the gamepad button.
bool GetButtonDown();
bool GetButton();
bool GetButtonUp();
/// Whether the pointer is over an interface element (false without an interface layer).
bool IsPointerOverInterface();
}  // namespace Input

}  // namespace rr
