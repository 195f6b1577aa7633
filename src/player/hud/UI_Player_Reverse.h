// UI_Player_Reverse: the Reverse ability's charge bar. The fill's height follows the charge
// ("setReverseChargeValue", a fraction of a full charge) between `_minFill` and `_maxFill`;
// "enableReverseChargeBar" shows the fill, its background and border. Reached only through the
// UI event bus; the template TEMPLATE builds one, hidden.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/HudPieces.h"

namespace rr {

class GameObject;
class RectTransform;

class UI_Player_Reverse : public Component, public PlayerReversePiece {
 public:
  static constexpr const char* TEMPLATE = "UI_Player_Reverse";
  static constexpr float FILL_WIDTH = 25;  // interface units

  Ref<RectTransform> fillObject;
  Ref<GameObject> fillChild, bgChild, borderChild;
  float _maxFill = 50;  // interface units
  float _minFill = 0;

  // PlayerReversePiece.
  void EnableBar() override;
  void SetFill(float value) override;

  static void RegisterTemplate();
};

}  // namespace rr
