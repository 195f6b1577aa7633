// ScreenLayout: the small builders the interface templates share (the result screens, the
// pause screen, the dialog): a rectangle node, a centred text (optionally a "UI Text" key), a
// button with a label, and the root of a screen drawn on its own canvas. They only build;
// nothing here keeps state.
#pragma once

#include "platform/base/Math.h"
#include "presentation/GameGreys.h"

namespace rr {

class Button;
class GameObject;
class Text;

namespace ScreenLayout {

/// A child of `parent` with a rectangle at `at` (canvas units, from the parent's centre).
GameObject* Node(GameObject* parent, const char* name, Vector2 at = {0, 0}, Vector2 size = {600, 80});
/// A centred, vertically middled text that takes no pointer; with `key`, a StaticLabel shows that
/// "UI Text" entry in it.
Text* AddText(GameObject* g, float size, KeyGrey grey, const char* key = nullptr);
/// A button of `size` with an outline-grey face and a label child showing the "UI Text" `key`.
Button* AddButton(GameObject* parent, const char* name, const char* key, Vector2 size, float textSize);
/// Makes `root` a screen on its own canvas, drawn at `sortingOrder`, stretched over the screen.
void OverlayRoot(GameObject& root, int sortingOrder);

}  // namespace ScreenLayout
}  // namespace rr
