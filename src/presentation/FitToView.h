// FitToView: keeps its object centred on the main camera's view and scaled so that one local
// unit spans the whole view across and up (the backdrop, the noise grid): the background fills
// the screen at every zoom. It runs late, after the camera has moved for the frame.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class FitToView : public Component {
 public:
  float z = 50;  // world units behind the arena (drawing order is by layer; z only breaks ties)

  void OnLateUpdate() override;
};

}  // namespace rr
