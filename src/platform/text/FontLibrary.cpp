#include "platform/text/FontLibrary.h"

#include <SDL_ttf.h>

namespace rr {

SharedLibrary& FontLibrary::Get() {
  static SharedLibrary library("libSDL2_ttf-2.0.so.0");
  return library;
}

}  // namespace rr

// Every function of SDL_ttf 2.20, in the header's order, forwarded to the library's own.
#define TTF(fn) RR_FORWARD(::rr::FontLibrary::Get(), fn)

extern "C" {
const SDL_version* TTF_Linked_Version() { return TTF(TTF_Linked_Version)(); }
void TTF_GetFreeTypeVersion(int* major, int* minor, int* patch) {
  return TTF(TTF_GetFreeTypeVersion)(major, minor, patch);
}
void TTF_GetHarfBuzzVersion(int* major, int* minor, int* patch) {
  return TTF(TTF_GetHarfBuzzVersion)(major, minor, patch);
}
void TTF_ByteSwappedUNICODE(SDL_bool swapped) { return TTF(TTF_ByteSwappedUNICODE)(swapped); }
int TTF_Init() { return TTF(TTF_Init)(); }
TTF_Font* TTF_OpenFont(const char* file, int ptsize) { return TTF(TTF_OpenFont)(file, ptsize); }
TTF_Font* TTF_OpenFontIndex(const char* file, int ptsize, long index) {
  return TTF(TTF_OpenFontIndex)(file, ptsize, index);
}
TTF_Font* TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) { return TTF(TTF_OpenFontRW)(src, freesrc, ptsize); }
TTF_Font* TTF_OpenFontIndexRW(SDL_RWops* src, int freesrc, int ptsize, long index) {
  return TTF(TTF_OpenFontIndexRW)(src, freesrc, ptsize, index);
}
TTF_Font* TTF_OpenFontDPI(const char* file, int ptsize, unsigned int hdpi, unsigned int vdpi) {
  return TTF(TTF_OpenFontDPI)(file, ptsize, hdpi, vdpi);
}
TTF_Font* TTF_OpenFontIndexDPI(const char* file, int ptsize, long index, unsigned int hdpi, unsigned int vdpi) {
  return TTF(TTF_OpenFontIndexDPI)(file, ptsize, index, hdpi, vdpi);
}
TTF_Font* TTF_OpenFontDPIRW(SDL_RWops* src, int freesrc, int ptsize, unsigned int hdpi, unsigned int vdpi) {
  return TTF(TTF_OpenFontDPIRW)(src, freesrc, ptsize, hdpi, vdpi);
}
TTF_Font* TTF_OpenFontIndexDPIRW(SDL_RWops* src, int freesrc, int ptsize, long index, unsigned int hdpi,
                                 unsigned int vdpi) {
  return TTF(TTF_OpenFontIndexDPIRW)(src, freesrc, ptsize, index, hdpi, vdpi);
}
int TTF_SetFontSize(TTF_Font* font, int ptsize) { return TTF(TTF_SetFontSize)(font, ptsize); }
int TTF_SetFontSizeDPI(TTF_Font* font, int ptsize, unsigned int hdpi, unsigned int vdpi) {
  return TTF(TTF_SetFontSizeDPI)(font, ptsize, hdpi, vdpi);
}
int TTF_GetFontStyle(const TTF_Font* font) { return TTF(TTF_GetFontStyle)(font); }
void TTF_SetFontStyle(TTF_Font* font, int style) { return TTF(TTF_SetFontStyle)(font, style); }
int TTF_GetFontOutline(const TTF_Font* font) { return TTF(TTF_GetFontOutline)(font); }
void TTF_SetFontOutline(TTF_Font* font, int outline) { return TTF(TTF_SetFontOutline)(font, outline); }
int TTF_GetFontHinting(const TTF_Font* font) { return TTF(TTF_GetFontHinting)(font); }
void TTF_SetFontHinting(TTF_Font* font, int hinting) { return TTF(TTF_SetFontHinting)(font, hinting); }
int TTF_GetFontWrappedAlign(const TTF_Font* font) { return TTF(TTF_GetFontWrappedAlign)(font); }
void TTF_SetFontWrappedAlign(TTF_Font* font, int align) { return TTF(TTF_SetFontWrappedAlign)(font, align); }
int TTF_FontHeight(const TTF_Font* font) { return TTF(TTF_FontHeight)(font); }
int TTF_FontAscent(const TTF_Font* font) { return TTF(TTF_FontAscent)(font); }
int TTF_FontDescent(const TTF_Font* font) { return TTF(TTF_FontDescent)(font); }
int TTF_FontLineSkip(const TTF_Font* font) { return TTF(TTF_FontLineSkip)(font); }
int TTF_GetFontKerning(const TTF_Font* font) { return TTF(TTF_GetFontKerning)(font); }
void TTF_SetFontKerning(TTF_Font* font, int allowed) { return TTF(TTF_SetFontKerning)(font, allowed); }
long TTF_FontFaces(const TTF_Font* font) { return TTF(TTF_FontFaces)(font); }
int TTF_FontFaceIsFixedWidth(const TTF_Font* font) { return TTF(TTF_FontFaceIsFixedWidth)(font); }
const char* TTF_FontFaceFamilyName(const TTF_Font* font) { return TTF(TTF_FontFaceFamilyName)(font); }
const char* TTF_FontFaceStyleName(const TTF_Font* font) { return TTF(TTF_FontFaceStyleName)(font); }
int TTF_GlyphIsProvided(TTF_Font* font, Uint16 ch) { return TTF(TTF_GlyphIsProvided)(font, ch); }
int TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch) { return TTF(TTF_GlyphIsProvided32)(font, ch); }
int TTF_GlyphMetrics(TTF_Font* font, Uint16 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance) {
  return TTF(TTF_GlyphMetrics)(font, ch, minx, maxx, miny, maxy, advance);
}
int TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance) {
  return TTF(TTF_GlyphMetrics32)(font, ch, minx, maxx, miny, maxy, advance);
}
int TTF_SizeText(TTF_Font* font, const char* text, int* w, int* h) { return TTF(TTF_SizeText)(font, text, w, h); }
int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h) { return TTF(TTF_SizeUTF8)(font, text, w, h); }
int TTF_SizeUNICODE(TTF_Font* font, const Uint16* text, int* w, int* h) {
  return TTF(TTF_SizeUNICODE)(font, text, w, h);
}
int TTF_MeasureText(TTF_Font* font, const char* text, int measure_width, int* extent, int* count) {
  return TTF(TTF_MeasureText)(font, text, measure_width, extent, count);
}
int TTF_MeasureUTF8(TTF_Font* font, const char* text, int measure_width, int* extent, int* count) {
  return TTF(TTF_MeasureUTF8)(font, text, measure_width, extent, count);
}
int TTF_MeasureUNICODE(TTF_Font* font, const Uint16* text, int measure_width, int* extent, int* count) {
  return TTF(TTF_MeasureUNICODE)(font, text, measure_width, extent, count);
}
SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
  return TTF(TTF_RenderText_Solid)(font, text, fg);
}
SDL_Surface* TTF_RenderUTF8_Solid(TTF_Font* font, const char* text, SDL_Color fg) {
  return TTF(TTF_RenderUTF8_Solid)(font, text, fg);
}
SDL_Surface* TTF_RenderUNICODE_Solid(TTF_Font* font, const Uint16* text, SDL_Color fg) {
  return TTF(TTF_RenderUNICODE_Solid)(font, text, fg);
}
SDL_Surface* TTF_RenderText_Solid_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength) {
  return TTF(TTF_RenderText_Solid_Wrapped)(font, text, fg, wrapLength);
}
SDL_Surface* TTF_RenderUTF8_Solid_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength) {
  return TTF(TTF_RenderUTF8_Solid_Wrapped)(font, text, fg, wrapLength);
}
SDL_Surface* TTF_RenderUNICODE_Solid_Wrapped(TTF_Font* font, const Uint16* text, SDL_Color fg, Uint32 wrapLength) {
  return TTF(TTF_RenderUNICODE_Solid_Wrapped)(font, text, fg, wrapLength);
}
SDL_Surface* TTF_RenderGlyph_Solid(TTF_Font* font, Uint16 ch, SDL_Color fg) {
  return TTF(TTF_RenderGlyph_Solid)(font, ch, fg);
}
SDL_Surface* TTF_RenderGlyph32_Solid(TTF_Font* font, Uint32 ch, SDL_Color fg) {
  return TTF(TTF_RenderGlyph32_Solid)(font, ch, fg);
}
SDL_Surface* TTF_RenderText_Shaded(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg) {
  return TTF(TTF_RenderText_Shaded)(font, text, fg, bg);
}
SDL_Surface* TTF_RenderUTF8_Shaded(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg) {
  return TTF(TTF_RenderUTF8_Shaded)(font, text, fg, bg);
}
SDL_Surface* TTF_RenderUNICODE_Shaded(TTF_Font* font, const Uint16* text, SDL_Color fg, SDL_Color bg) {
  return TTF(TTF_RenderUNICODE_Shaded)(font, text, fg, bg);
}
SDL_Surface* TTF_RenderText_Shaded_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg,
                                           Uint32 wrapLength) {
  return TTF(TTF_RenderText_Shaded_Wrapped)(font, text, fg, bg, wrapLength);
}
SDL_Surface* TTF_RenderUTF8_Shaded_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg,
                                           Uint32 wrapLength) {
  return TTF(TTF_RenderUTF8_Shaded_Wrapped)(font, text, fg, bg, wrapLength);
}
SDL_Surface* TTF_RenderUNICODE_Shaded_Wrapped(TTF_Font* font, const Uint16* text, SDL_Color fg, SDL_Color bg,
                                              Uint32 wrapLength) {
  return TTF(TTF_RenderUNICODE_Shaded_Wrapped)(font, text, fg, bg, wrapLength);
}
SDL_Surface* TTF_RenderGlyph_Shaded(TTF_Font* font, Uint16 ch, SDL_Color fg, SDL_Color bg) {
  return TTF(TTF_RenderGlyph_Shaded)(font, ch, fg, bg);
}
SDL_Surface* TTF_RenderGlyph32_Shaded(TTF_Font* font, Uint32 ch, SDL_Color fg, SDL_Color bg) {
  return TTF(TTF_RenderGlyph32_Shaded)(font, ch, fg, bg);
}
SDL_Surface* TTF_RenderText_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
  return TTF(TTF_RenderText_Blended)(font, text, fg);
}
SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
  return TTF(TTF_RenderUTF8_Blended)(font, text, fg);
}
SDL_Surface* TTF_RenderUNICODE_Blended(TTF_Font* font, const Uint16* text, SDL_Color fg) {
  return TTF(TTF_RenderUNICODE_Blended)(font, text, fg);
}
SDL_Surface* TTF_RenderText_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength) {
  return TTF(TTF_RenderText_Blended_Wrapped)(font, text, fg, wrapLength);
}
SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength) {
  return TTF(TTF_RenderUTF8_Blended_Wrapped)(font, text, fg, wrapLength);
}
SDL_Surface* TTF_RenderUNICODE_Blended_Wrapped(TTF_Font* font, const Uint16* text, SDL_Color fg, Uint32 wrapLength) {
  return TTF(TTF_RenderUNICODE_Blended_Wrapped)(font, text, fg, wrapLength);
}
SDL_Surface* TTF_RenderGlyph_Blended(TTF_Font* font, Uint16 ch, SDL_Color fg) {
  return TTF(TTF_RenderGlyph_Blended)(font, ch, fg);
}
SDL_Surface* TTF_RenderGlyph32_Blended(TTF_Font* font, Uint32 ch, SDL_Color fg) {
  return TTF(TTF_RenderGlyph32_Blended)(font, ch, fg);
}
SDL_Surface* TTF_RenderText_LCD(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg) {
  return TTF(TTF_RenderText_LCD)(font, text, fg, bg);
}
SDL_Surface* TTF_RenderUTF8_LCD(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg) {
  return TTF(TTF_RenderUTF8_LCD)(font, text, fg, bg);
}
SDL_Surface* TTF_RenderUNICODE_LCD(TTF_Font* font, const Uint16* text, SDL_Color fg, SDL_Color bg) {
  return TTF(TTF_RenderUNICODE_LCD)(font, text, fg, bg);
}
SDL_Surface* TTF_RenderText_LCD_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg,
                                        Uint32 wrapLength) {
  return TTF(TTF_RenderText_LCD_Wrapped)(font, text, fg, bg, wrapLength);
}
SDL_Surface* TTF_RenderUTF8_LCD_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg,
                                        Uint32 wrapLength) {
  return TTF(TTF_RenderUTF8_LCD_Wrapped)(font, text, fg, bg, wrapLength);
}
SDL_Surface* TTF_RenderUNICODE_LCD_Wrapped(TTF_Font* font, const Uint16* text, SDL_Color fg, SDL_Color bg,
                                           Uint32 wrapLength) {
  return TTF(TTF_RenderUNICODE_LCD_Wrapped)(font, text, fg, bg, wrapLength);
}
SDL_Surface* TTF_RenderGlyph_LCD(TTF_Font* font, Uint16 ch, SDL_Color fg, SDL_Color bg) {
  return TTF(TTF_RenderGlyph_LCD)(font, ch, fg, bg);
}
SDL_Surface* TTF_RenderGlyph32_LCD(TTF_Font* font, Uint32 ch, SDL_Color fg, SDL_Color bg) {
  return TTF(TTF_RenderGlyph32_LCD)(font, ch, fg, bg);
}
void TTF_CloseFont(TTF_Font* font) { return TTF(TTF_CloseFont)(font); }
void TTF_Quit() { return TTF(TTF_Quit)(); }
int TTF_WasInit() { return TTF(TTF_WasInit)(); }
int TTF_GetFontKerningSizeGlyphs(TTF_Font* font, Uint16 previous_ch, Uint16 ch) {
  return TTF(TTF_GetFontKerningSizeGlyphs)(font, previous_ch, ch);
}
int TTF_GetFontKerningSizeGlyphs32(TTF_Font* font, Uint32 previous_ch, Uint32 ch) {
  return TTF(TTF_GetFontKerningSizeGlyphs32)(font, previous_ch, ch);
}
int TTF_SetFontSDF(TTF_Font* font, SDL_bool on_off) { return TTF(TTF_SetFontSDF)(font, on_off); }
SDL_bool TTF_GetFontSDF(const TTF_Font* font) { return TTF(TTF_GetFontSDF)(font); }
int TTF_SetFontDirection(TTF_Font* font, TTF_Direction direction) { return TTF(TTF_SetFontDirection)(font, direction); }
int TTF_SetFontScriptName(TTF_Font* font, const char* script) { return TTF(TTF_SetFontScriptName)(font, script); }
}
