// TextBlock: what an interface text and a world text share: the text's settings (TextStyle),
// its parsed markup and cached layout, and the drawing of its glyphs, shadow, outline and
// underlines through a DrawContext. The owner says how big a pixel of the layout is on screen.
#pragma once

#include <string>

#include "platform/draw/Color.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Palette.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

namespace rr {

struct TextStyle {
  float fontSize = 24;   // em size in the owner's units (canvas units, or world units)
  TextAlign alignment = TextAlign::Left;
  TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
  bool richText = true;
  bool wordWrap = true;
  float lineSpacing = 1;
  /// Outline around every glyph: width in the owner's units (0: none), colour as a key grey.
  float outlineWidth = 0;
  Color outlineColor = KeyColor(KeyGrey::Slot0);
  /// Drop shadow: a copy of the text moved by `shadowOffset` (owner's units, y up).
  bool shadow = false;
  Vector2 shadowOffset{2, -2};
  Color shadowColor = KeyColor(KeyGrey::Slot0, 0.5f);
  /// Characters shown from the start (-1: all); a typed-out text grows it over time.
  int maxVisibleCharacters = -1;
};

class TextBlock {
 public:
  const std::string& text() const { return _text; }
  /// Changes the text (the layout is redone on the next use).
  void SetText(std::string text);
  /// The parsed characters (markup removed when `rich`).
  const RichText& Parsed(bool rich);
  /// The layout at these options (cached while nothing changes).
  const TextLayout& Layout(bool rich, const TextLayoutOptions& options);

  /// Draws the last layout. `pxToScreen` maps layout pixels (y down) to the screen; `unit` is
  /// layout pixels per owner unit (for the outline and shadow sizes).
  void Draw(DrawContext& ctx, const TextStyle& style, Color color, float opacity, bool usePalette,
            const Affine2& pxToScreen, float unit);
  /// The id of the link at a point of the last layout (pixels), or "" when none.
  std::string LinkAt(Vector2 px) const;

 private:
  std::string _text;
  int _version = 0;
  RichText _parsed;
  int _parsedVersion = -1;
  bool _parsedRich = true;
  TextLayout _layout;
  TextLayoutOptions _layoutOptions;
  int _layoutVersion = -1;
};

}  // namespace rr
