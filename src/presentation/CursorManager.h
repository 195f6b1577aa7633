// CursorManager: the game's own mouse cursor. It hides the system cursor and draws its arrow at
// the pointer, above the interface, at 80 % while the primary button is held. Playing the button
// with Space hides the arrow (the mouse is not in use) and remembers where the pointer was; the
// arrow comes back once the pointer has moved more than hiddenRevealDistance pixels from there.
// Until the pointer has shown itself (a move or a press) there is nothing to draw. The system
// cursor comes back when the manager goes.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace rr {

class CursorManager : public Component {
 public:
  static constexpr float HELD_SCALE = 0.8f;  // of the arrow while the primary button is held
  static constexpr int PASS_ORDER = 200;     // screen pass: above the interface (100)

  // Authored.
  float size = 18;                   // pixels: the arrow's height
  bool visible = true;
  float hiddenRevealDistance = 20;   // pixels
  Vector2 hiddenPosition;            // where the pointer was when Space hid the arrow

  /// Whether the arrow is drawn this frame.
  bool showing() const { return visible && _pointerSeen; }

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Draw(class DrawContext& ctx) const;
  int _pass = 0;
  bool _pointerSeen = false;
  Vector2 _lastPointer;
  bool _held = false;
};

}  // namespace rr
