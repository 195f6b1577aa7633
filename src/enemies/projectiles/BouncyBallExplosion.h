// BouncyBallExplosion: the burst a bouncy ball leaves. Its template has one child per ball
// size, each with a child "Mask"; StartExplosion shows the child of that size, grows its mask
// (the hole that eats the burst) over 0.2 s, and then the explosion is gone. It hurts no one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class BouncyBallExplosion : public Component {
 public:
  static constexpr const char* TEMPLATE = "BouncyBallExplosion";
  static constexpr float MASK_TIME = 0.2f;  // seconds

  void StartExplosion(int size);

  static void RegisterTemplate();

 private:
  int _selectedSize = -1;
  Ref<GameObject> _selectedMask;
};

}  // namespace rr
