// SpriteRenderer: a sprite of the game: a procedural shape (Shape.h) filled in one colour,
// or, when `image` names a PNG file, that image on a quad, tinted by the colour. The colour is
// a key grey (shown through the palette) with an alpha, unless `usePalette` is off.
#pragma once

#include <string>
#include <vector>

#include "platform/draw/Palette.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/Shape.h"

namespace rr {

class TextureSource;

class SpriteRenderer : public Renderer {
 public:
  Shape shape = Shape::Square(1);          // local units, centred on the object
  Color color = KeyColor(KeyGrey::Slot5);  // white, the top slot
  std::string image;                       // PNG file (relative: under assets/); empty: the shape
  Vector2 imageSize{0, 0};                 // units; (0, 0): the image's pixels at 16 per unit
  bool flipX = false, flipY = false;       // mirror the image

  Bounds2 bounds() const override;
  void Draw(DrawContext& ctx) override;

 private:
  const TextureSource* texture() const;
  Vector2 ImageHalfSize(const TextureSource& t) const;
  mutable CachedMesh _mesh;
  float _pixelScale = 0;  // pixels per local unit when last drawn (0: not drawn yet)
  std::vector<DrawVertex> _scratch;
};

/// Adds a picture on the quad of local half size `half` centred on the origin of `m` (local
/// y up, picture rows top to bottom), mirrored as asked, tinted by `c`.
void DrawImageQuad(DrawContext& ctx, const Affine2& m, Vector2 half, Rgba8 c, const TextureSource* texture,
                   bool flipX = false, bool flipY = false);
/// The world box of a local rectangle from `min` to `max` under `world`.
Bounds2 WorldBox(const Affine& world, Vector2 min, Vector2 max);
/// Half the size in local units of a picture of `width` × `height` pixels: `size` / 2 when set,
/// else its pixels at the camera's base pixels per unit.
Vector2 PictureHalfSize(Vector2 size, int width, int height);

}  // namespace rr
