// ScreenLayout: the small builders the interface templates share (the result screens, the
// pause screen, the options page, the dialog): a rectangle node, a centred text (optionally a
// "UI Text" key), a button with a label, a volume row, and the root of a screen drawn on its
// own canvas. They only build;
// nothing here keeps state.
#pragma once

#include "platform/base/Math.h"
#include "presentation/GameGreys.h"

namespace rr {

class Button;
class CanvasGroup;
class GameObject;
class Slider;
class Text;

namespace ScreenLayout {

/// A child of `parent` with a rectangle at `at` (canvas units, from the parent's centre).
GameObject* Node(GameObject* parent, const char* name, Vector2 at = {0, 0}, Vector2 size = {600, 80});
/// A centred, vertically middled text that takes no pointer; with `key`, a StaticLabel shows that
/// "UI Text" entry in it.
Text* AddText(GameObject* g, float size, KeyGrey grey, const char* key = nullptr);
/// A button of `size` with an outline-grey face and a label child showing the "UI Text" `key`.
Button* AddButton(GameObject* parent, const char* name, const char* key, Vector2 size, float textSize);
/// A volume row of `parent` at height `y`: the "UI Text" caption `captionKey` on the left, a
/// slider from 0 to UI_Slider::MAX_VALUE in whole steps in the middle, its UI_Slider percentage
/// on the right. Returns the slider.
Slider* VolumeRow(GameObject& parent, const char* name, const char* captionKey, float y);
/// The row geometry VolumeRow uses, for the rows that line up with it (canvas units).
inline constexpr float ROW_WIDTH = 1000, ROW_HEIGHT = 60;
inline constexpr float ROW_CAPTION_X = -360, ROW_CAPTION_WIDTH = 260, ROW_CONTROL_WIDTH = 420, ROW_VALUE_X = 330;
/// Makes `root` a screen on its own canvas at `sortingOrder` that starts hidden and takes no
/// input (its canvas group, returned, shows it), over a backdrop of the background grey at
/// `backdropAlpha` that hides the game behind and takes its pointer.
CanvasGroup* HiddenOverlay(GameObject& root, int sortingOrder, float backdropAlpha);
/// Makes `root` a screen on its own canvas, drawn at `sortingOrder`, stretched over the screen.
void OverlayRoot(GameObject& root, int sortingOrder);

}  // namespace ScreenLayout
}  // namespace rr
