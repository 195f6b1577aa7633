#include "platform/text/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>

#include "platform/base/Log.h"
#include "platform/draw/RenderTarget.h"
#include "platform/text/FontLibrary.h"
#include "platform/base/Settings.h"

namespace rr {

namespace {
constexpr const char* kDefaultLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultChinese = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kMaxPixelSize = 512;   // larger texts are drawn at this size
constexpr int kWhiteBlock = 3;       // side of the white block at the start of each page, pixels
constexpr size_t kTintsPerPage = 6;  // colours kept per page before the oldest is recoloured
uint64_t gTintClock = 0;             // orders tint uses (least recently used)

struct Registry {
  bool ttfReady = false;
  bool ttfFailed = false;
  std::map<std::pair<int, int>, std::unique_ptr<FontFace>> faces;  // (font slot, size)
  std::set<std::string> failedFiles;                               // reported once each
  size_t rendered = 0;
};

Registry& Reg() {
  static Registry r;
  return r;
}

bool EnsureTtf() {
  Registry& r = Reg();
  if (r.ttfReady) return true;
  if (r.ttfFailed) return false;
  std::string why;
  if (!FontLibrary::Get().Open(&why) || (TTF_WasInit() == 0 && TTF_Init() != 0)) {
    Log::Error("Cannot start the font library: " + (why.empty() ? std::string(TTF_GetError()) : why));
    r.ttfFailed = true;
    return false;
  }
  r.ttfReady = true;
  return true;
}

// Slot 0: Latin, slot 1: Chinese.
std::string SlotPath(int slot) {
  return slot == 0 ? Settings::GetString("fontLatin", kDefaultLatin) : Settings::GetString("fontChinese", kDefaultChinese);
}

// Faces are cached under the clamped size, so requests for 600 and 512 share one. The path is
// looked up only on a cache miss, so a changed font setting reaches an already opened size only
// after Reset. The registry owns the face; callers borrow it.
FontFace* Open(int slot, int size) {
  if (!EnsureTtf()) return nullptr;
  size = Mathf::Clamp(size, 1, kMaxPixelSize);
  Registry& r = Reg();
  auto key = std::make_pair(slot, size);
  if (auto it = r.faces.find(key); it != r.faces.end()) return it->second.get();
  std::string path = SlotPath(slot);
  // The failure is kept per path, not per size, so one bad file is tried and logged once rather
  // than at each new size.
  if (r.failedFiles.count(path)) return nullptr;
  TTF_Font* f = TTF_OpenFontIndex(path.c_str(), size, 0);
  if (!f) {
    r.failedFiles.insert(path);
    Log::Error("Cannot open the font file " + path + ": " + TTF_GetError() + "; texts use the other font");
    return nullptr;
  }
  auto face = std::make_unique<FontFace>(f, size);
  FontFace* raw = face.get();
  r.faces.emplace(key, std::move(face));
  return raw;
}
}  // namespace

FontFace::FontFace(TTF_Font* font, int pixelSize) : _font(font), _pixelSize(pixelSize) {
  _ascent = static_cast<float>(TTF_FontAscent(font));
  _lineSkip = static_cast<float>(TTF_FontLineSkip(font));
}

// The registry is a static, so it may be destroyed after SDL_ttf has shut down; a font must not be
// closed then, hence the TTF_WasInit check.
FontFace::~FontFace() {
  _pages.clear();
  if (_font && TTF_WasInit()) TTF_CloseFont(_font);
}

bool FontFace::HasGlyph(char32_t ch) const { return TTF_GlyphIsProvided32(_font, static_cast<Uint32>(ch)) != 0; }

float FontFace::Advance(char32_t ch) {
  if (auto it = _advances.find(ch); it != _advances.end()) return it->second;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (TTF_GlyphMetrics32(_font, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
  float a = static_cast<float>(adv);
  _advances.emplace(ch, a);
  return a;
}

// The pen starts one pixel past the white block, at x = 4. Adding a page can move the Page
// objects, so a Page reference from before the call must not be used after it; the textures sit
// behind unique_ptr and keep their address, which Glyph::page relies on.
FontFace::Page& FontFace::NewPage(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // Transparent white, so filtered edges never darken the glyphs.
  if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
  if (s) {
    SDL_Rect white{0, 0, kWhiteBlock, kWhiteBlock};
    SDL_FillRect(s, &white, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  }
  Page p;
  p.texture = std::make_unique<TextureSource>(s);
  p.penX = kWhiteBlock + 1;
  _pages.push_back(std::move(p));
  return _pages.back();
}

const TextureSource* FontFace::whitePage() {
  if (_pages.empty()) NewPage(kPageSize, kPageSize);
  return _pages.front().texture.get();
}

const TextureSource* FontFace::TintedPage(const TextureSource* page, uint32_t rgb) {
  Page* owner = nullptr;
  for (Page& p : _pages)
    if (p.texture.get() == page) owner = &p;
  if (!owner || !page->surface()) return page;
  Tint* tint = nullptr;
  for (Tint& t : owner->tints)
    if (t.rgb == rgb) tint = &t;
  if (!tint) {
    if (owner->tints.size() < kTintsPerPage) {
      owner->tints.emplace_back();
      tint = &owner->tints.back();
    } else {
      // With six tints stored, the least recently used one is taken over, so a texture handed out
      // earlier for its colour will then show the new colour.
      tint = &owner->tints.front();
      for (Tint& t : owner->tints)
        if (t.lastUse < tint->lastUse) tint = &t;
    }
    tint->rgb = rgb;
    tint->sourceVersion = 0;
  }
  tint->lastUse = ++gTintClock;
  if (tint->sourceVersion != page->version()) {
    SDL_Surface* src = page->surface();
    if (!tint->texture || tint->texture->width() != src->w || tint->texture->height() != src->h)
      tint->texture = std::make_unique<TextureSource>(SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Surface* dst = tint->texture->surface();
    if (!dst) return page;
    // Only the rows that hold glyphs need recolouring.
    int rows = std::min(src->h, owner->penY + owner->rowHeight + 1);
    uint32_t colour = rgb & 0xFFFFFFu;
    for (int y = 0; y < rows; ++y) {
      const uint32_t* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(y) * static_cast<size_t>(src->pitch));
      uint32_t* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + static_cast<size_t>(y) * static_cast<size_t>(dst->pitch));
      // Keeps the alpha and swaps the colour: 0x80FFFFFF with rgb 0x3366CC becomes 0x803366CC.
      for (int x = 0; x < src->w; ++x) d[x] = (s[x] & 0xFF000000u) | colour;
    }
    tint->texture->Touch();
    tint->sourceVersion = page->version();
  }
  return tint->texture.get();
}

// Blank characters and failed renders are cached too, with a null page and only their advance, so
// they are not rendered again. Returned references survive later insertions because unordered_map
// does not move its elements when it grows.
const Glyph& FontFace::GetGlyph(char32_t ch) {
  if (auto it = _glyphs.find(ch); it != _glyphs.end()) return it->second;
  Glyph g;
  g.advance = Advance(ch);
  bool blank = ch == U' ' || ch == U'\t' || ch == U'\n' || ch == 0x3000 || ch == 0xA0;
  SDL_Surface* img = blank ? nullptr : TTF_RenderGlyph32_Blended(_font, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255});
  if (img) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(img);
    img = argb;
  }
  if (img && img->w > 0 && img->h > 0) {
    if (_pages.empty()) NewPage(kPageSize, kPageSize);
    Page* page = &_pages.back();
    int pw = page->texture->width(), ph = page->texture->height();
    // The extra pixel keeps a gap between glyphs. On a 512 pixel wide page with the pen at 500, an
    // 11 pixel image still fits (500 + 11 + 1 = 512) and a 12 pixel one starts the next row.
    if (page->penX + img->w + 1 > pw) {  // next row
      page->penX = 0;
      page->penY += page->rowHeight + 1;
      page->rowHeight = 0;
    }
    // A first-row glyph lower than the white block must not pull the next row up into it: the row
    // counts as at least 3 high, so the next one starts at y = 4 or below.
    if (page->penY == 0 && page->rowHeight < kWhiteBlock) page->rowHeight = kWhiteBlock;
    if (page->penY + img->h > ph || img->w > pw) {
      page = &NewPage(std::max(kPageSize, img->w + kWhiteBlock + 2), std::max(kPageSize, img->h + kWhiteBlock + 2));
      pw = page->texture->width();
      if (page->penX + img->w + 1 > pw) {
        page->penX = 0;
        page->penY = kWhiteBlock + 1;
      }
    }
    SDL_Rect dst{page->penX, page->penY, img->w, img->h};
    SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(img, nullptr, page->texture->surface(), &dst);
    page->texture->Touch();
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(_font, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv);
    g.page = page->texture.get();
    g.x = dst.x;
    g.y = dst.y;
    g.w = img->w;
    g.h = img->h;
    // Only a negative left bearing shifts the image: minx -2 gives -2, minx 3 gives 0.
    g.offsetX = std::min(0, minx);
    g.offsetY = 0;
    page->penX += img->w + 1;
    page->rowHeight = std::max(page->rowHeight, img->h);
    ++Reg().rendered;
  }
  if (img) SDL_FreeSurface(img);
  return _glyphs.emplace(ch, g).first->second;
}

namespace Fonts {

FontFace* Primary(int pixelSize) {
  if (FontFace* f = Open(0, pixelSize)) return f;
  return Open(1, pixelSize);
}

FontFace* ForChar(char32_t ch, int pixelSize) {
  FontFace* latin = Open(0, pixelSize);
  if (latin && latin->HasGlyph(ch)) return latin;
  FontFace* chinese = Open(1, pixelSize);
  if (chinese && chinese->HasGlyph(ch)) return chinese;
  return latin ? latin : chinese;
}

std::string LatinPath() { return SlotPath(0); }
std::string ChinesePath() { return SlotPath(1); }
size_t RenderedGlyphCount() { return Reg().rendered; }

void Reset() {
  Registry& r = Reg();
  r.faces.clear();
  r.failedFiles.clear();
}

}  // namespace Fonts

}  // namespace rr
