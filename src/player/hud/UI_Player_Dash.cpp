/*
 * Writes, fades and places one line of text from the values passed in. UpdateValue, UpdateAlpha
 * and UpdatePosition do not depend on each other's results and may come in any order. The two fade
 * handles double as state: an active one tells UpdateAlpha that its fade is already running, and
 * each direction kills the other before it starts. OnStart subscribes to the end of the fight and
 * OnDisable unsubscribes.
 */
#include "player/hud/UI_Player_Dash.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fight/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"

namespace rr {

void UI_Player_Dash::OnStart() {
  if (GameManager* game = Find<GameManager>()) {
    _game = game;
    _finishedListener = game->onGameFinished.AddListener([this] { FightFinished(); });
  }
}

void UI_Player_Dash::OnDisable() {
  if (GameManager* game = _game.get(); game && _finishedListener >= 0) game->onGameFinished.RemoveListener(_finishedListener);
  // Marks the subscription as gone, so a second disable removes nothing.
  _finishedListener = -1;
}

void UI_Player_Dash::FightFinished() {
  _fadeIn.Kill();
  _fadeOut.Kill();
  if (Text* text = _energyDisplay.get()) _fadeOut = Own(Tweens::FadeTo(text, 0.0f, END_FADE_TIME));
}

void UI_Player_Dash::UpdateValue(float value) {
  // Clamped before rounding: 104.2 shows 100, -3 shows 0 and 42.5 shows 43.
  if (Text* text = _energyDisplay.get())
    text->SetText(std::to_string(static_cast<int>(std::lround(std::clamp(value, 0.0f, FULL_ENERGY)))));
}

void UI_Player_Dash::UpdateAlpha(float value) {
  Text* text = _energyDisplay.get();
  if (!text) return;
  // At exactly 95 neither branch runs, and a fade under way simply continues.
  if (value > VISIBLE_BELOW) {
    // Without this test, repeated calls would restart the 1.5 s fade and hold the text visible.
    if (_fadeOut.active()) return;
    _fadeIn.Kill();
    _fadeOut = Own(Tweens::FadeTo(text, 0.0f, FADE_OUT_TIME).SetRealtime(true));
  } else if (value < VISIBLE_BELOW) {
    if (_fadeIn.active()) return;
    _fadeOut.Kill();
    _fadeIn = Own(Tweens::FadeTo(text, 1.0f, FADE_IN_TIME));
  }
}

void UI_Player_Dash::UpdatePosition(float x, float y) {
  RectTransform* r = textRect.get();
  const Graphics* graphics = Find<Graphics>();
  const Camera* camera = graphics ? graphics->mainCamera() : nullptr;
  if (!r || !camera) return;
  // Pushed outward from the arena's centre, in screen pixels (the screen's y points down).
  float length = std::sqrt(x * x + y * y);
  // At the exact centre there is no outward direction; the zero vector avoids a division by zero
  // and leaves the text on the ship.
  Vector2 out = length > 0 ? Vector2(x / length, y / length) : Vector2::zero();
  Vector3 screen = camera->WorldToScreenPoint({x, y, 0});
  // For a ship at (3, 4) `out` is (0.6, 0.8), so an offset of 40 moves the text 24 pixels right
  // and 32 up, hence the minus on y.
  Vector2 pixels{screen.x + out.x * _offsetInPixels.x, screen.y - out.y * _offsetInPixels.y};
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  Vector2 size = InterfaceScreenSize(world());
  // Flips y and converts pixels to canvas units: on a 1920 x 1080 screen at scale 2, pixel (960,
  // 270) becomes (480, 405).
  r->anchoredPosition = {pixels.x / scale, (size.y - pixels.y) / scale};
}

namespace {
constexpr Vector2 kTextSize{80, 30};  // interface units
constexpr int kFontSize = 20;
constexpr Vector2 kOffset{40, 40};    // pixels outward from the ship

void BuildReadout(GameObject& root) {
  auto* rt = root.AddComponent<RectTransform>();
  rt->Stretch();
  GameObject* line = root.world().CreateObject("Energy", &root);
  auto* r = line->AddComponent<RectTransform>();
  // Anchored to the lower left corner, the origin UpdatePosition measures from.
  r->SetAnchors({0, 0}, {0, 0});
  r->sizeDelta = kTextSize;
  Text* text = line->AddComponent<Text>();
  text->fontSize = kFontSize;
  text->alignment = TextAlign::Center;
  text->wordWrap = false;
  text->raycastTarget = false;
  // Invisible until UpdateAlpha first receives an energy below 95.
  text->color = KeyColor(GameGreys::UI, 0.0f);
  text->SetText("100");
  auto* dash = root.AddComponent<UI_Player_Dash>();
  dash->_energyDisplay = text;
  dash->textRect = r;
  dash->_offsetInPixels = kOffset;
}
}  // namespace

void UI_Player_Dash::RegisterTemplate() { Templates::Register({TEMPLATE, BuildReadout}); }

}  // namespace rr
