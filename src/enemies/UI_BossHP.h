// UI_BossHP: the segmented boss health bar. The boss's health is split over the segments shown
// for it: a boss that fights in phases shows one segment per phase, ending at its phase
// threshold; any other shows a segment when its health / 500 reaches the segment's ID, split
// evenly. The bar shows the fill of the current segment. A hit leaves the lost part standing as the "hit bar" until it bursts off
// (after `timeToBurst` seconds, when the player loses speed, or when a segment is used up):
// a copy of the lost piece falls, turns and fades, and the bar shrinks to the new fill.
//
// Driven only through the UI event bus ("bossHp", "bossHpBurst", "bossHpShow", "bossHpHide" and
// the instant forms); the template UI_BossHP builds one under the HUD's boss group. Widths follow the pixel rule worked out at the start from the bar's
// placement on screen, so the hit bar never ends on a half pixel. Hiding runs on real time.
#pragma once

#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/HudPieces.h"

namespace rr {

class GameObject;
class Image;
class PlayerMovement;
class RectTransform;
class Text;
class UI_BossHpIncrement;

class UI_BossHP : public Component, public BossHpPiece {
 public:
  static constexpr const char* TEMPLATE = "UI_BossHP";  // the bar with its segments and the name
  static constexpr int HP_PER_SEGMENT_STEP = 500;     // boss health per further segment shown
  static constexpr float FALL_TIME = 0.5f;            // seconds of the burst piece's fall and fade
  static constexpr float TURN_TIME = 0.2f;            // seconds of its turn
  static constexpr int TURN_MIN = -20, TURN_MAX = 20; // whole degrees, the upper one excluded
  static constexpr float CAMERA_BURST_MIN = 0.05f;    // bursts from this size shake the camera
  static constexpr float HIDE_TIME = 0.5f;            // seconds
  static constexpr float SHOW_TIME = 0.7f;            // seconds
  static constexpr float RECOLOUR_RATE = 10.0f;       // per second (lerp factor × frame time)

  // Scene references.
  Ref<RectTransform> hpBar, hpBarHit;
  Ref<Image> barBackground, dashBarBackground;
  Ref<GameObject> textShadowHolder;
  Ref<GameObject> hpIncrementParent;
  Ref<Text> hpText;
  // Settings.
  float bossHideY = 200;          // anchored y when hidden
  float hpHitFallYPosition = 50;  // how far a burst piece falls, canvas units
  float timeToBurst = 0.3f;       // seconds
  float maxHp = 0;
  // State.
  float _startingBarAlpha = 1;
  float _maxWidth = 0;
  Vector2 _currentBarSize, _currentHitSize;
  float _time = 0;
  float _currentPercentageHp = 1;
  float _currentDisplayedHp = 1;
  float _hpToBurst = 0;
  float _startY = 0;
  bool _rectInit = false;
  bool _isShowing = true;
  Ref<RectTransform> _rect;
  std::vector<Ref<Text>> _textShadows;
  std::vector<Ref<UI_BossHpIncrement>> _hpIncrements;
  int _incrementIndex = 0;
  int _incrementCount = 0;
  float _incrementSize = 1;
  float _currentHp = 0;
  int _skipEveryPixels = 0;
  Ref<PlayerMovement> _playerMovement;
  std::vector<float> _segmentBottoms{0};  // health where each shown segment ends, from the top

  // BossHpPiece.
  void UpdateBossDisplayHP(float fraction) override;
  void BurstHP() override;
  void Show() override;
  void Hide() override;
  void ShowInstant() override;
  void HideInstant() override;
  void SetMaxHp(float hp) override { maxHp = hp; }

  void BurstVfx(float hpDiff);
  void ReduceIncrements();
  /// The pixel rule for a bar whose first corner lies `firstMinusThirdX` pixels from its third.
  static int SkipEveryPixels(float firstMinusThirdX, float maxWidth);

  void OnStart() override;
  void OnUpdate() override;

  /// Registers the template TEMPLATE: the bar at the top of the screen (backgrounds, hit bar,
  /// bar, text), four segments with IDs 0 to 3, and the boss name line.
  static void RegisterTemplate();

 private:
  /// The fill, 0..1, of the segment that health `fraction` (of maxHp) falls in.
  float SegmentFill(float fraction) const;
  void CacheRect();
  bool CanHide();
  void SetWidth(RectTransform* r, float w);
};

}  // namespace rr
