// Renderer: the base of every drawable component (sprites, lines, trails, particles, world
// text). It carries the sorting layer (by name), the order within the layer, the opacity and
// whether its colours go through the palette; the Graphics service draws the enabled ones of
// active objects, back to front: by layer, then order, then farther z first, then creation.
//
// A renderer under a SpriteMask (on its own object or an ancestor) shows only inside the
// mask's area (VisibleInsideMask, the default), only outside it, or ignores it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Palette.h"

namespace rr {

enum class MaskInteraction { VisibleInsideMask, VisibleOutsideMask, None };

class SpriteMask;

class Renderer : public Component {
 public:
  int sortingOrder = 0;
  float opacity = 1.0f;        // multiplies every alpha of the drawable
  bool usePalette = true;      // false: colours are shown as given
  const PaletteStage* paletteStage = nullptr;  // set: colours go through its palette, not the World's
  MaskInteraction maskInteraction = MaskInteraction::VisibleInsideMask;

  const std::string& sortingLayerName() const { return _sortingLayerName; }
  /// Moves to a sorting layer by name (an unknown name draws on "Default", with a warning).
  void SetSortingLayer(const std::string& name);
  /// Position of the layer in the game's order (0 = back).
  int sortingLayerIndex() const;

  /// World-space box around what it draws (invalid when it draws nothing).
  virtual Bounds2 bounds() const = 0;
  /// Whether it is enabled, active and overlaps the main camera's view.
  bool isVisible() const;
  /// Appends its triangles (called by the Graphics service).
  virtual void Draw(DrawContext& ctx) = 0;
  /// The enabled mask on its object or nearest ancestor that has one, or nullptr.
  const SpriteMask* mask() const;
  /// Local-to-world map of its transform. While the Graphics service draws a frame it is
  /// worked out once per renderer (culling, sorting and drawing all need it); at other times
  /// every call works it out.
  const Affine& worldMatrix() const;
  /// The colour of a drawable colour as drawn: palette (unless usePalette is off) and opacity.
  Rgba8 Resolve(const DrawContext& ctx, Color c) const {
    return paletteStage && usePalette ? ctx.Resolve(paletteStage->palette.Map(c), opacity, false)
                                      : ctx.Resolve(c, opacity, usePalette);
  }

  void OnCreate() final;
  void OnDestroy() final;

 protected:
  /// Set-up of a derived drawable (OnCreate is taken by the registration).
  virtual void OnRendererCreate() {}
  /// Clean-up of a derived drawable (OnDestroy is taken by the registration).
  virtual void OnRendererDestroy() {}

 private:
  friend class Graphics;
  uint64_t _drawSerial = 0;  // creation order among drawables; 0 while not registered
  std::string _sortingLayerName = "Default";
  mutable int _layerIndex = -1;
  mutable int _layerGeneration = -1;
  mutable Affine _worldMatrix;
  mutable uint64_t _worldMatrixFrame = 0;  // the drawn frame it was worked out in; 0: none
};

}  // namespace rr
