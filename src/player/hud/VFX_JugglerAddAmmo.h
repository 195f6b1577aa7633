// VFX_JugglerAddAmmo: the sparkle of a ball back in hand. It appears just below its parent
// (the juggler zone), grows in, and half a second later flies into the parent's origin while
// shrinking away, spinning all the while; then it is gone.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class GameObject;

class VFX_JugglerAddAmmo : public Component {
 public:
  static constexpr const char* TEMPLATE = "VFX_JugglerAddAmmo";
  static constexpr float SPIN = 1000;  // degrees per second

  void OnStart() override;
  void OnUpdate() override;

  static void RegisterTemplate();
};

}  // namespace rr
