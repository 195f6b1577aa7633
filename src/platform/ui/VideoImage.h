// VideoImage: an interface rectangle that shows the pictures of a VideoPlayer (a clip on a
// screen of the interface, drawn in the canvas's order like any Image). The player does the
// playing and owns the texture; this element only draws the picture that is up, stretched
// over its rectangle and tinted by its colour (never through the palette). Before the first
// picture, or when the clip cannot be played, it draws nothing.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace rr {

class VideoPlayer;

class VideoImage : public Graphic {
 public:
  Ref<VideoPlayer> player;  // whose pictures it shows

  VideoImage() {
    usePalette = false;
    color = Color::white();
  }
  void Populate(DrawContext& ctx, const Affine2& toScreen, const Rect& rect, float alpha) override;
};

}  // namespace rr
