#include "platform/text/TextBlock.h"

#include <cmath>
#include <utility>

#include "platform/text/Fonts.h"
#include "platform/draw/RenderTarget.h"

namespace rr {

void TextBlock::SetText(std::string text) {
  // An equal string leaves the version alone, so setting the same text every frame costs no new
  // parse or layout.
  if (text == _text) return;
  _text = std::move(text);
  ++_version;
}

const RichText& TextBlock::Parsed(bool rich) {
  if (_parsedVersion != _version || _parsedRich != rich) {
    _parsed = ParseRichText(_text, rich);
    _parsedVersion = _version;
    _parsedRich = rich;
    // Switching `rich` changes the characters but not the version, so the layout must be
    // invalidated here or its source indices would refer to the old parse.
    _layoutVersion = -1;
  }
  return _parsed;
}

const TextLayout& TextBlock::Layout(bool rich, const TextLayoutOptions& options) {
  const RichText& parsed = Parsed(rich);
  if (_layoutVersion != _version || !(_layoutOptions == options)) {
    _layout = LayoutText(parsed, options);
    _layoutOptions = options;
    _layoutVersion = _version;
  }
  return _layout;
}

namespace {
// One textured quad of a layout-pixel rectangle; snapped to whole pixels when the map keeps
// axes (no rotation), so glyphs stay crisp.
void PixelQuad(DrawContext& ctx, const Affine2& m, float x, float y, float w, float h, float u0, float v0, float u1,
               float v1, Rgba8 c, const TextureSource* tex, bool snap) {
  Vector2 p0 = m({x, y}), p2 = m({x + w, y + h});
  Vector2 p1 = m({x + w, y}), p3 = m({x, y + h});
  if (snap) {
    // Whole pixels, and a whole-pixel size: a glyph drawn 1:1 is a plain copy.
    Vector2 a{std::round(p0.x), std::round(p0.y)};
    // The size is rounded apart from the position, so a glyph keeps its width wherever it lands.
    // Edges at 10.4 and 18.6 give a start of 10 and a width of 8; rounding both edges would give
    // 10 and 19, a width of 9.
    Vector2 b{a.x + std::round(p2.x - p0.x), a.y + std::round(p2.y - p0.y)};
    p0 = a;
    p2 = b;
    p1 = {b.x, a.y};
    p3 = {a.x, b.y};
  }
  DrawVertex q[4];
  q[0].position = p0;
  q[0].uv = {u0, v0};
  q[1].position = p1;
  q[1].uv = {u1, v0};
  q[2].position = p2;
  q[2].uv = {u1, v1};
  q[3].position = p3;
  q[3].uv = {u0, v1};
  for (auto& v : q) DrawContext::Paint(v, c);
  ctx.Quad(q, tex);
}

// The texture and vertex colour of a glyph quad in colour `c`: the white page coloured by the
// vertices where the target does that for nothing (a window), else the face's page recoloured
// to c, drawn with white vertices (the offscreen rasterizer, see Fonts.h).
std::pair<const TextureSource*, Rgba8> Tinted(const DrawContext& ctx, FontFace* face, const TextureSource* page, Rgba8 c) {
  if ((c.r == 255 && c.g == 255 && c.b == 255) || ctx.modulatesTextures()) return {page, c};
  uint32_t rgb = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
  return {face->TintedPage(page, rgb), Rgba8{255, 255, 255, c.a}};
}
}  // namespace

void TextBlock::Draw(DrawContext& ctx, const TextStyle& style, Color color, float opacity, bool usePalette,
                     const Affine2& pxToScreen, float unit) {
  const TextLayout& layout = _layout;
  const RichText& parsed = _parsed;
  if (layout.glyphs.empty()) return;
  size_t visible = style.maxVisibleCharacters < 0 ? layout.glyphs.size()
                                                  : std::min(layout.glyphs.size(), static_cast<size_t>(style.maxVisibleCharacters));
  bool snap = std::fabs(pxToScreen.b) < 1e-4f && std::fabs(pxToScreen.c) < 1e-4f;
  Rgba8 base = ctx.Resolve(color, opacity, usePalette);

  auto drawGlyphs = [&](Vector2 offset, const Rgba8* only) {
    for (size_t i = 0; i < visible; ++i) {
      const PlacedGlyph& pg = layout.glyphs[i];
      if (!pg.face) continue;
      const Glyph& g = pg.face->GetGlyph(pg.ch);
      if (!g.page) continue;
      const RichChar& rc = parsed.chars[static_cast<size_t>(pg.source)];
      Rgba8 c = only ? *only : rc.hasColor ? ctx.Resolve(rc.color, color.a * opacity, false) : base;
      float pw = static_cast<float>(g.page->width()), ph = static_cast<float>(g.page->height());
      auto [tex, vc] = Tinted(ctx, pg.face, g.page, c);
      PixelQuad(ctx, pxToScreen, pg.x + static_cast<float>(g.offsetX) + offset.x, pg.y + static_cast<float>(g.offsetY) + offset.y,
                static_cast<float>(g.w), static_cast<float>(g.h), static_cast<float>(g.x) / pw, static_cast<float>(g.y) / ph,
                static_cast<float>(g.x + g.w) / pw, static_cast<float>(g.y + g.h) / ph, vc, tex, snap);
    }
  };
  if (style.shadow) {
    Rgba8 sc = ctx.Resolve(style.shadowColor, color.a * opacity, usePalette);
    drawGlyphs({style.shadowOffset.x * unit, -style.shadowOffset.y * unit}, &sc);
  }
  if (style.outlineWidth > 0) {
    Rgba8 oc = ctx.Resolve(style.outlineColor, color.a * opacity, usePalette);
    float w = std::max(1.0f, style.outlineWidth * unit);
    static constexpr float kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    for (const auto& d : kDirs) drawGlyphs({d[0] * w, d[1] * w}, &oc);
  }
  drawGlyphs({0, 0}, nullptr);

  // Underlines: one bar per run of underlined glyphs on a line, in the run's colour.
  float thickness = std::max(1.0f, std::round(static_cast<float>(_layoutOptions.pixelSize) / 14.0f));
  for (size_t i = 0; i < visible;) {
    const PlacedGlyph& pg = layout.glyphs[i];
    const RichChar& rc = parsed.chars[static_cast<size_t>(pg.source)];
    if (!rc.underline || !pg.face) {
      ++i;
      continue;
    }
    size_t j = i;
    float x1 = pg.x;
    while (j < visible && layout.glyphs[j].line == pg.line && parsed.chars[static_cast<size_t>(layout.glyphs[j].source)].underline) {
      x1 = layout.glyphs[j].x + layout.glyphs[j].advance;
      ++j;
    }
    const TextLine& line = layout.lines[static_cast<size_t>(pg.line)];
    FontFace* face = Fonts::Primary(_layoutOptions.pixelSize);
    const TextureSource* page = face ? face->whitePage() : nullptr;
    if (page) {
      // Two texels of the white block, stretched: a zero-size source would not be copied.
      Vector2 wp = face->whitePixel();
      float pw = static_cast<float>(page->width()), ph = static_cast<float>(page->height());
      float u0 = (wp.x - 0.5f) / pw, u1 = (wp.x + 1.5f) / pw, v0 = (wp.y - 0.5f) / ph, v1 = (wp.y + 0.5f) / ph;
      Rgba8 c = rc.hasColor ? ctx.Resolve(rc.color, color.a * opacity, false) : base;
      auto [tex, vc] = Tinted(ctx, face, page, c);
      PixelQuad(ctx, pxToScreen, pg.x, line.baseline + thickness, x1 - pg.x, thickness, u0, v0, u1, v1, vc, tex, snap);
    }
    i = j;
  }
}

// Takes a point in layout pixels. A glyph's target is its full advance by the full line height,
// not its ink, so the gaps between letters count too. The right and bottom edges are excluded, so
// a point on the border of two adjoining glyphs belongs to the later one.
std::string TextBlock::LinkAt(Vector2 px) const {
  for (const PlacedGlyph& g : _layout.glyphs) {
    const RichChar& rc = _parsed.chars[static_cast<size_t>(g.source)];
    if (rc.link < 0) continue;
    const TextLine& line = _layout.lines[static_cast<size_t>(g.line)];
    if (px.x >= g.x && px.x < g.x + g.advance && px.y >= line.top && px.y < line.top + line.height)
      return _parsed.links[static_cast<size_t>(rc.link)];
  }
  return {};
}

}  // namespace rr
