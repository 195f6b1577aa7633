// Image: an interface rectangle filled with its colour, or with a picture tinted by it.
#pragma once

#include "platform/ui/Graphic.h"

namespace rr {

class TextureSource;

class Image : public Graphic {
 public:
  /// A picture stretched over the rectangle (not owned; nullptr: flat colour).
  const TextureSource* texture = nullptr;

  void Populate(DrawContext& ctx, const Affine2& toScreen, const Rect& rect, float alpha) override;
};

/// Adds the quad of a rectangle (element space) in one colour, textured over uv 0..1 when
/// `texture` is given.
void DrawRectQuad(DrawContext& ctx, const Affine2& toScreen, const Rect& rect, Rgba8 color,
                  const TextureSource* texture = nullptr);

}  // namespace rr
