/*
 * Turns parsed characters into placed glyphs in two passes. The first walks the text, gives each
 * glyph an x from the start of its line and closes a line at a newline or a wrap. The second
 * measures the lines, stacks them and shifts their glyphs into the box. Lines are glyph index
 * ranges, so the glyph order must not change between the passes.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>

#include "platform/text/Fonts.h"

namespace rr {

bool IsWideScript(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

namespace {
// U+3000 is also inside the first wide range, so a line may break after it but not before it.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
}  // namespace

TextLayout LayoutText(const RichText& text, const TextLayoutOptions& o) {
  TextLayout out;
  FontFace* primary = Fonts::Primary(o.pixelSize);
  float ascent = primary ? primary->ascent() : static_cast<float>(o.pixelSize) * 0.8f;
  float lineHeight = (primary ? primary->lineSkip() : static_cast<float>(o.pixelSize)) * o.lineSpacing;

  // Break the characters into lines of glyphs with pen positions from each line's start.
  std::vector<std::pair<int, int>> lines;  // glyph ranges
  int lineStart = 0;
  int breakAt = -1;  // first glyph of the next line if this one must wrap
  float pen = 0;
  // Trailing spaces add nothing to the width, so a line that wrapped after a space is still
  // aligned by its visible glyphs.
  auto lineWidth = [&](int first, int end) {
    float w = 0;
    for (int i = first; i < end; ++i)
      if (!IsSpace(out.glyphs[static_cast<size_t>(i)].ch))
        w = std::max(w, out.glyphs[static_cast<size_t>(i)].x + out.glyphs[static_cast<size_t>(i)].advance);
    return w;
  };
  auto endLine = [&](int end) {
    lines.push_back({lineStart, end});
    lineStart = end;
    breakAt = -1;
  };
  for (size_t i = 0; i < text.chars.size(); ++i) {
    char32_t ch = text.chars[i].ch;
    if (ch == U'\n' || ch == U'\r') {
      if (ch == U'\r' && i + 1 < text.chars.size() && text.chars[i + 1].ch == U'\n') continue;
      endLine(static_cast<int>(out.glyphs.size()));
      pen = 0;
      continue;
    }
    PlacedGlyph g;
    g.source = static_cast<int>(i);
    g.ch = ch;
    g.face = Fonts::ForChar(ch, o.pixelSize);
    g.advance = g.face ? g.face->Advance(ch) : 0;
    int index = static_cast<int>(out.glyphs.size());
    bool canBreakBefore = index > lineStart && (IsWideScript(ch) || IsWideScript(out.glyphs.back().ch) || IsSpace(out.glyphs.back().ch)) && !IsSpace(ch);
    if (canBreakBefore) breakAt = index;
    // Spaces may hang past the edge, and the first glyph of a line stays even when it is too wide.
    // With advances of 10 and a width of 45, the d of "ab cd" would end at 50: the line closes
    // before c, c moves from 30 to 0, and the pen drops from 40 to 10 for d.
    if (o.wrapWidth > 0 && !IsSpace(ch) && index > lineStart && pen + g.advance > o.wrapWidth + 0.01f) {
      int next = breakAt > lineStart ? breakAt : index;
      endLine(next);
      // Move what follows the break to the new line.
      float shift = next < index ? out.glyphs[static_cast<size_t>(next)].x : pen;
      for (int k = next; k < index; ++k) out.glyphs[static_cast<size_t>(k)].x -= shift;
      pen -= shift;
    }
    g.x = pen;
    pen += g.advance;
    out.glyphs.push_back(g);
  }
  // Closes the last line; empty text thus still gives one line without glyphs, one line height
  // tall.
  endLine(static_cast<int>(out.glyphs.size()));

  // Place the lines: vertical stacking and alignment inside the box.
  float contentW = 0;
  for (auto [a, b] : lines) contentW = std::max(contentW, lineWidth(a, b));
  float contentH = lineHeight * static_cast<float>(lines.size());
  out.size = {contentW, contentH};
  float boxW = o.box.x > 0 ? o.box.x : contentW, boxH = o.box.y > 0 ? o.box.y : contentH;
  float fy = o.verticalAlign == TextVerticalAlign::Top ? 0 : o.verticalAlign == TextVerticalAlign::Middle ? 0.5f : 1.0f;
  float fx = o.align == TextAlign::Left ? 0 : o.align == TextAlign::Center ? 0.5f : 1.0f;
  float top = (boxH - contentH) * fy;
  for (size_t li = 0; li < lines.size(); ++li) {
    auto [a, b] = lines[li];
    TextLine line;
    line.top = top + lineHeight * static_cast<float>(li);
    line.height = lineHeight;
    line.baseline = line.top + ascent;
    line.width = lineWidth(a, b);
    line.first = a;
    line.count = b - a;
    float dx = (boxW - line.width) * fx;
    for (int k = a; k < b; ++k) {
      PlacedGlyph& g = out.glyphs[static_cast<size_t>(k)];
      g.x += dx;
      // Lowers a face with a smaller ascent so that baselines meet: 20 against 16 gives 4 pixels.
      g.y = line.top + (g.face ? ascent - g.face->ascent() : 0);
      g.line = static_cast<int>(li);
    }
    out.lines.push_back(line);
  }
  return out;
}

}  // namespace rr
