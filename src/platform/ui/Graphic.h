// Graphic: the base of every interface element that draws (Image, Text): its colour as a key
// grey (or a plain colour with usePalette off) and an alpha, and whether the pointer can hit
// it (`raycastTarget`). The canvas hands each one its rectangle and its map to the screen.
#pragma once

#include "platform/draw/Color.h"
#include "platform/core/Component.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Palette.h"
#include "platform/ui/RectTransform.h"

namespace rr {

class Graphic : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Graphic;  // found by its mark, not a cast
  using KindClass = Graphic;
  Graphic() { MarkKind(kKind); }

  Color color = KeyColor(KeyGrey::Slot4);
  bool usePalette = true;
  bool raycastTarget = true;

  /// Sets only the alpha of the colour.
  void SetAlpha(float a) { color.a = a; }
  /// The RectTransform of its object (added on creation if missing).
  RectTransform& rectTransform() const;

  /// Adds its triangles: `toScreen` maps its rectangle `rect` to pixels; `alpha` multiplies
  /// its own alpha (canvas groups).
  virtual void Populate(DrawContext& ctx, const Affine2& toScreen, const Rect& rect, float alpha) = 0;
  /// Whether a point of its rectangle (own space) is a hit; the whole rectangle by default.
  virtual bool HitTest(const Rect& rect, Vector2 local) const { return rect.Contains(local); }

  void OnCreate() override;
};

}  // namespace rr
