// UI_BossHpIncrement: one segment of the boss health bar. It is filled or empty (its fill
// object shown or hidden), and the current segment shows the selected border. `ID` decides from
// which boss health the segment is shown (UI_BossHP).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class GameObject;
class Image;
class TextureSource;

class UI_BossHpIncrement : public Component {
 public:
  Ref<GameObject> fillObject;
  Ref<Image> borderObject;
  const TextureSource* selectedSprite = nullptr;  // the border of the current segment
  const TextureSource* _originalSprite = nullptr; // the border as created
  bool _isFilled = true;
  int ID = 0;                                     // authored per segment

  void OnCreate() override;
  void SetEmpty();
  void SetFilled();
  void SetSelected();
};

}  // namespace rr
