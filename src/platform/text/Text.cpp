#include "platform/text/Text.h"

#include <cmath>

#include "platform/core/Time.h"

namespace rr {

namespace {
int PixelSize(float fontSize, float pixelsPerUnit) { return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit))); }
}  // namespace

TextLayoutOptions Text::Options(float k, const Rect& rect) const {
  TextLayoutOptions o;
  o.pixelSize = PixelSize(fontSize, k);
  // Layout pixels per canvas unit: k rounded so the font size is a whole number of pixels.
  o.box = rect.size * (static_cast<float>(o.pixelSize) / fontSize);
  o.wrapWidth = wordWrap ? o.box.x : 0;
  o.align = alignment;
  o.verticalAlign = verticalAlignment;
  o.lineSpacing = lineSpacing;
  return o;
}

int Text::characterCount() {
  // Line breaks are not characters that show (nor count for typing).
  int n = 0;
  for (const RichChar& c : _block.Parsed(richText).chars) n += c.ch != U'\n' && c.ch != U'\r';
  return n;
}

Vector2 Text::preferredSize() {
  TextLayoutOptions o;
  o.pixelSize = PixelSize(fontSize, 1);
  o.align = alignment;
  o.lineSpacing = lineSpacing;
  Vector2 s = _block.Layout(richText, o).size;
  return s * (fontSize / static_cast<float>(o.pixelSize));
}

void Text::TypeOut(float seconds, bool realTime) {
  _typing = true;
  _typingRealTime = realTime;
  _typeElapsed = 0;
  _typeDuration = seconds;
  maxVisibleCharacters = 0;
  if (seconds <= 0) CompleteTypeOut();
}

void Text::CompleteTypeOut() {
  _typing = false;
  maxVisibleCharacters = -1;
}

void Text::OnUpdate() {
  if (!_typing) return;
  _typeElapsed += _typingRealTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  int total = characterCount();
  if (_typeElapsed >= _typeDuration) {
    CompleteTypeOut();
    return;
  }
  maxVisibleCharacters = static_cast<int>(std::floor(static_cast<float>(total) * _typeElapsed / _typeDuration));
}

bool Text::Prepare(const Affine2& toScreen, const Rect& rect, Affine2& pxToScreen, float& unit) {
  // Pixels per canvas unit of this element (its x axis on screen).
  float k = std::sqrt(toScreen.a * toScreen.a + toScreen.c * toScreen.c);
  if (k <= 1e-6f || fontSize <= 0) return false;
  TextLayoutOptions o = Options(k, rect);
  unit = static_cast<float>(o.pixelSize) / fontSize;
  _block.Layout(richText, o);
  // Layout pixels (y down from the top-left corner) to element space, then to the screen.
  float inv = 1.0f / unit;
  pxToScreen = toScreen * Affine2{inv, 0, 0, -inv, rect.min.x, rect.max().y};
  return true;
}

void Text::Populate(DrawContext& ctx, const Affine2& toScreen, const Rect& rect, float alpha) {
  Affine2 pxToScreen;
  float unit = 1;
  if (Prepare(toScreen, rect, pxToScreen, unit)) _block.Draw(ctx, *this, color, alpha, usePalette, pxToScreen, unit);
}

std::string Text::LinkAt(Vector2 screen) {
  const RectTransform& rt = rectTransform();
  Affine2 pxToScreen;
  float unit = 1;
  if (!Prepare(rt.localToScreen(), rt.rect(), pxToScreen, unit)) return {};
  return _block.LinkAt(pxToScreen.inverse()(screen));
}

void Text::ReportLinkClick(Vector2 screen) {
  std::string id = LinkAt(screen);
  if (!id.empty()) onLinkClick.Invoke(id);
}

}  // namespace rr
