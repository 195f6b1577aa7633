#include "platform/ui/VideoImage.h"

#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"

namespace rr {

void VideoImage::Populate(DrawContext& ctx, const Affine2& toScreen, const Rect& rect, float alpha) {
  const TextureSource* picture = player ? player->texture() : nullptr;
  if (!picture) return;
  DrawRectQuad(ctx, toScreen, rect, ctx.Resolve(color, alpha, usePalette), picture);
}

}  // namespace rr
