// Text: an interface text element: a string (with minimal rich text, see RichText.h) drawn in
// its rectangle at `fontSize` canvas units, aligned, wrapped at the rectangle's width, with an
// optional outline or drop shadow, and typed out over a time on request.
//
// Links (<link="id">…</link>) report their id through `onLinkClick` when clicked; LinkAt
// answers which link lies under a screen point.
#pragma once

#include <string>

#include "platform/core/ActionList.h"
#include "platform/ui/Graphic.h"
#include "platform/text/TextBlock.h"

namespace rr {

class Text : public Graphic, public TextStyle {
 public:
  /// Runs with a link's id when a click lands on it.
  ActionList<const std::string&> onLinkClick;

  const std::string& text() const { return _block.text(); }
  void SetText(std::string text) { _block.SetText(std::move(text)); }
  /// Visible characters (markup removed).
  int characterCount();
  /// Size the text takes unwrapped, in canvas units.
  Vector2 preferredSize();

  /// Shows the text character by character over `seconds` (scaled game time, or real time).
  void TypeOut(float seconds, bool realTime = false);
  bool isTyping() const { return _typing; }
  /// Shows the whole text at once and ends a typing.
  void CompleteTypeOut();

  /// The id of the link under a screen point (where the text is laid out now), or "".
  std::string LinkAt(Vector2 screen);
  /// Called by the event system on a click over this text.
  void ReportLinkClick(Vector2 screen);

  void Populate(DrawContext& ctx, const Affine2& toScreen, const Rect& rect, float alpha) override;
  void OnUpdate() override;

 private:
  TextLayoutOptions Options(float pixelsPerUnit, const Rect& rect) const;
  /// Lays the text out for an element map and rectangle; false when it is too small to show.
  /// `pxToScreen` maps layout pixels to the screen, `unit` is layout pixels per canvas unit.
  bool Prepare(const Affine2& toScreen, const Rect& rect, Affine2& pxToScreen, float& unit);
  TextBlock _block;
  bool _typing = false;
  bool _typingRealTime = false;
  float _typeElapsed = 0, _typeDuration = 0;
};

}  // namespace rr
