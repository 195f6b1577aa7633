// Fonts: the typefaces texts are drawn with, opened once per pixel size and kept for the whole
// run, and their cached glyph images.
//
// Two fonts are looked up on the system: a Latin one (DejaVu Sans) and one with the Chinese
// glyphs (WenQuanYi Micro Hei). The settings "fontLatin" and "fontChinese" name other files.
// Every character is drawn with the Latin font when it has the glyph, else with the Chinese
// one when it has it, else with the Latin font's missing-glyph box. A font that cannot be
// opened is reported once (naming the file) and the other font takes its place; with neither,
// texts measure and draw as nothing.
//
// Glyphs are rendered white (the text colour tints them) into atlas pages of 512×512 CPU
// pixels, which the render target turns into textures; each glyph is rendered once per face.
// Every page starts with a small white block that underlines and other bars draw with, so a
// text stays one texture (one batch) as long as its glyphs share a page.
//
// Tinted pages: a copy of a page already in one colour (same alpha, colour in place of white).
// Drawn with white vertices, a tinted page shows exactly what the white page tinted by vertex
// colour shows, but the offscreen rasterizer blends its texels as they are, four at a time,
// instead of multiplying each by the vertex colour first. A page keeps a few tints, the least
// recently used one is recoloured when another colour is asked for (palette blends). Only the
// offscreen rasterizer asks for them: a window colours the white page by its vertices
// (RenderTarget::modulatesTextures), so its texts share one texture per page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace rr {

class TextureSource;

/// A glyph's image in an atlas page.
struct Glyph {
  const TextureSource* page = nullptr;  // nullptr: nothing to draw (a space)
  int x = 0, y = 0, w = 0, h = 0;       // pixels in the page
  int offsetX = 0, offsetY = 0;         // from the pen position and the line top to the image's top-left
  float advance = 0;                    // pixels to the next pen position
};

class FontFace {
 public:
  static constexpr int kPageSize = 512;  // atlas page width and height, pixels

  FontFace(TTF_Font* font, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int pixelSize() const { return _pixelSize; }
  /// Pixels from the line top to the baseline, and from one baseline to the next.
  float ascent() const { return _ascent; }
  float lineSkip() const { return _lineSkip; }
  bool HasGlyph(char32_t ch) const;
  /// Pen advance of a character (pixels).
  float Advance(char32_t ch);
  /// A character's image (rendered on first use).
  const Glyph& GetGlyph(char32_t ch);
  /// A fully white spot of the first page: its page and its centre in pixels.
  const TextureSource* whitePage();
  Vector2 whitePixel() const { return {1, 1}; }
  /// A page of this face recoloured to `rgb` (0xRRGGBB), kept up to date with the page.
  const TextureSource* TintedPage(const TextureSource* page, uint32_t rgb);

 private:
  struct Tint {
    uint32_t rgb = 0;
    std::unique_ptr<TextureSource> texture;
    uint32_t sourceVersion = 0;  // version of the white page it was made from
    uint64_t lastUse = 0;
  };
  struct Page {
    std::unique_ptr<TextureSource> texture;
    int penX = 0, penY = 0, rowHeight = 0;
    std::vector<Tint> tints;
  };
  Page& NewPage(int width, int height);
  TTF_Font* _font;
  int _pixelSize;
  float _ascent = 0, _lineSkip = 0;
  std::vector<Page> _pages;
  std::unordered_map<char32_t, Glyph> _glyphs;
  std::unordered_map<char32_t, float> _advances;
};

namespace Fonts {
/// The face a character is drawn with at a pixel size (see above); nullptr without fonts.
FontFace* ForChar(char32_t ch, int pixelSize);
/// The face that sets line heights and baselines (the Latin one, or the other if it is missing).
FontFace* Primary(int pixelSize);
/// The font files in use (settings or the system's).
std::string LatinPath();
std::string ChinesePath();
/// Glyph images rendered so far (the cache works when this stops growing).
size_t RenderedGlyphCount();
/// Closes every face and forgets failed files (tests that change the font settings).
void Reset();
}  // namespace Fonts

}  // namespace rr
