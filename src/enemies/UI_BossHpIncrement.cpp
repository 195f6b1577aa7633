/*
 * Switches one segment between filled and empty, with _isFilled making a repeated call return
 * early. Either object reference may be unset, and the flag still changes.
 */
#include "enemies/UI_BossHpIncrement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace rr {

void UI_BossHpIncrement::OnCreate() {
  if (Image* border = borderObject.get()) _originalSprite = border->texture;
  _isFilled = true;
}

void UI_BossHpIncrement::SetEmpty() {
  if (!_isFilled) return;
  if (GameObject* fill = fillObject.get()) fill->SetActive(false);
  _isFilled = false;
  // Only emptying a filled segment takes the selected border away; SetFilled leaves the border
  // alone.
  if (Image* border = borderObject.get()) border->texture = _originalSprite;
}

void UI_BossHpIncrement::SetFilled() {
  if (_isFilled) return;
  if (GameObject* fill = fillObject.get()) fill->SetActive(true);
  _isFilled = true;
}

void UI_BossHpIncrement::SetSelected() {
  if (Image* border = borderObject.get()) border->texture = selectedSprite;
}

}  // namespace rr
