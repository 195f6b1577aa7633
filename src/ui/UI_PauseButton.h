// UI_PauseButton: the button that opens the pause screen. It remembers its place in the layout
// on its first frame; on the player's first play (the save's first-time flag), outside the map,
// it waits off-screen at `outSidePos` until the HUD's "showPauseButton" slides it back over
// 0.4 s (out-circ). "hidePauseButton" leaves it where it is.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/HudPieces.h"

namespace rr {

class RectTransform;

class UI_PauseButton : public Component, public PauseButtonPiece {
 public:
  static constexpr const char* TEMPLATE = "UI_PauseButton";
  static constexpr float SHOW_TIME = 0.4f;  // seconds, the slide back into the layout

  // Authored.
  Ref<RectTransform> rect;  // the button's own rectangle (the sibling when unset)
  bool inMenu = false;      // on the map
  Vector2 outSidePos;       // canvas units, an anchored position off-screen

  Vector2 basePosition;     // canvas units, the anchored position in the layout (first frame)
  bool firstTime = false;   // the save's first-time flag (first frame)

  void Show() override;
  void Hide() override {}

  static void RegisterTemplate();

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace rr
