// TextLayout: where each character of a text goes, in pixels at one font size: lines broken at
// newlines and (with a wrap width) between words or around Chinese characters, aligned inside
// a box. Pixel space: x to the right, y downwards, origin at the box's top-left corner.
//
// Measuring is the same layout (its `size`), so what is measured is what is drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/text/RichText.h"

namespace rr {

class FontFace;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
  int pixelSize = 16;
  float wrapWidth = 0;   // pixels; 0: no wrapping
  Vector2 box{0, 0};     // pixels the alignment works in; 0 along an axis: the content's size
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  float lineSpacing = 1; // multiplies the font's line height
  bool operator==(const TextLayoutOptions&) const = default;
};

struct PlacedGlyph {
  int source = 0;           // index into RichText::chars
  FontFace* face = nullptr; // nullptr: no font
  char32_t ch = 0;
  float x = 0, y = 0;       // pen position and line top (baseline-adjusted for the face)
  float advance = 0;
  int line = 0;
};

struct TextLine {
  float top = 0, height = 0, width = 0;
  float baseline = 0;       // y of the baseline
  int first = 0, count = 0; // glyph range
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // one per character except line breaks
  std::vector<TextLine> lines;
  Vector2 size;                     // the content's width and height, pixels
};

TextLayout LayoutText(const RichText& text, const TextLayoutOptions& options);

/// Whether a line may break before this character (after a space, around CJK).
bool IsWideScript(char32_t ch);

}  // namespace rr
