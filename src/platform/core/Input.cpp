#include "platform/core/Input.h"

#include "platform/core/World.h"

namespace rr {

namespace {
constexpr const char* kKeyNames[] = {
    "Space", "R", "Escape", "Enter", "Left", "Right", "Up", "Down", "F11", "F1", "F3", "F12", "P",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "Q", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "F2", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket", "Backslash", "Minus", "Equals",
    "Backquote"};
// Checks the count only; the names must also follow the order of Key, which indexes them.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));

InputState& State() { return World::Current().input(); }
}  // namespace

const char* KeyName(Key k) { return kKeyNames[static_cast<size_t>(k)]; }

bool ParseKey(const std::string& name, Key& out) {
  // The match is exact, including case, and out stays untouched when nothing matches.
  for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
    if (name == kKeyNames[i]) {
      out = static_cast<Key>(i);
      return true;
    }
  return false;
}

bool ReservedKey(Key k) {
  switch (k) {
    case Key::Escape: case Key::P: case Key::R: case Key::F11: case Key::F1: case Key::F3: case Key::F12: return true;
    default: return k >= Key::Count;
  }
}

void InputState::NewFrame() {
  pointer.NewFrame();
  pad.NewFrame();
  focusLost = false;
  typed.clear();
  for (auto& k : keys) k.NewFrame();
}

void InputState::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: pointerPosition = e.position; pointer.Press(); break;
    case InputEvent::Kind::PointerUp: pointerPosition = e.position; pointer.Release(); break;
    case InputEvent::Kind::PointerMove: pointerPosition = e.position; break;
    case InputEvent::Kind::KeyDown: keys[static_cast<size_t>(e.key)].Press(); break;
    case InputEvent::Kind::KeyUp: keys[static_cast<size_t>(e.key)].Release(); break;
    case InputEvent::Kind::PadDown: pad.Press(); break;
    case InputEvent::Kind::PadUp: pad.Release(); break;
    case InputEvent::Kind::FocusLost: focusLost = true; break;
    case InputEvent::Kind::Text: typed += e.text; break;
  }
}

namespace Input {
bool GetPointerDown() { return State().pointer.down; }
bool GetPointer() { return State().pointer.held; }
bool GetPointerUp() { return State().pointer.up; }
Vector2 pointerPosition() { return State().pointerPosition; }
bool GetKeyDown(Key k) { return !State().textEntry && State().keys[static_cast<size_t>(k)].down; }
bool GetKey(Key k) { return !State().textEntry && State().keys[static_cast<size_t>(k)].held; }
bool GetKeyUp(Key k) { return !State().textEntry && State().keys[static_cast<size_t>(k)].up; }
void SetTextEntry(bool on) { State().textEntry = on; }
bool GetTextKeyDown(Key k) { return State().keys[static_cast<size_t>(k)].down; }
bool GetPadDown() { return State().pad.down; }
bool FocusLost() { return State().focusLost; }
const std::string& Typed() { return State().typed; }
Key FirstKeyDown() {
  const auto& keys = State().keys;
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].down) return static_cast<Key>(i);
  return Key::Count;
}
Key ButtonKey() { return State().buttonKey; }
bool GetButtonDown() { return GetPointerDown() || GetKeyDown(ButtonKey()) || State().pad.down; }
bool GetButton() { return GetPointer() || GetKey(ButtonKey()) || State().pad.held; }
bool GetButtonUp() { return GetPointerUp() || GetKeyUp(ButtonKey()) || State().pad.up; }
bool IsPointerOverInterface() {
  auto& s = State();
  return s.pointerOverInterface && s.pointerOverInterface(s.pointerPosition);
}
}  // namespace Input

}  // namespace rr
