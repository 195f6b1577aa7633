// WorldText: a text placed in the world (map labels), drawn like any other drawable (sorting
// layer, order, opacity) at `fontSize` world units, centred on its object by default. It is
// rendered at the camera's pixel size, so it stays sharp at every zoom.
#pragma once

#include <string>

#include "platform/draw/Renderer.h"
#include "platform/text/TextBlock.h"

namespace rr {

class WorldText : public Renderer, public TextStyle {
 public:
  Color color = KeyColor(KeyGrey::Slot4);
  /// Box the text is aligned (and, with wordWrap, wrapped) in, world units; 0: fits the text.
  Vector2 boxSize{0, 0};
  /// Point of the box at the object's position (0,0 lower-left, 1,1 upper-right).
  Vector2 pivot{0.5f, 0.5f};

  WorldText() { fontSize = 1; wordWrap = false; alignment = TextAlign::Center; }
  const std::string& text() const { return _block.text(); }
  void SetText(std::string text) { _block.SetText(std::move(text)); }

  Bounds2 bounds() const override;
  void Draw(DrawContext& ctx) override;

 private:
  /// Box size in world units for a layout at a pixel size.
  TextLayoutOptions Options(int pixelSize) const;
  TextBlock _block;
  mutable Vector2 _measured{0, 0};  // world size of the text at the last draw (culling)
};

}  // namespace rr
