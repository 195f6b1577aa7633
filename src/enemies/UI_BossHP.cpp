#include "enemies/UI_BossHP.h"

#include <algorithm>
#include <cmath>

#include "enemies/BossHP.h"
#include "enemies/UI_BossHpIncrement.h"
#include "enemies/UI_BossName.h"
#include "enemies/UI_BossNameShower.h"
#include "presentation/GameGreys.h"
#include "platform/core/Template.h"
#include "fight/FightInterfaces.h"
#include "fight/GameState.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"

namespace rr {

namespace {
constexpr const char* kShowWarning = "Attempted to show BossHP UI element while already showing";
constexpr const char* kHideWarning = "Attempted to hide BossHP UI element while already hidden";
}  // namespace

// Takes the bar's scale on screen, rounded up, and maps it to a remainder for the width test in
// UpdateBossDisplayHP. The difference is negative for an upright bar: 480 units drawn 960 pixels
// wide give k = -2 and a result of 0, while 480 pixels give k = -1 and a result of 1.
int UI_BossHP::SkipEveryPixels(float firstMinusThirdX, float maxWidth) {
  int width = static_cast<int>(maxWidth);
  // A width below 1 truncates to 0 and would otherwise be divided by.
  if (width == 0) return 0;
  int k = static_cast<int>(std::ceil(firstMinusThirdX / static_cast<float>(width)));
  return k == 4 ? 0 : (k + 2) % 4;  // the remainder keeps the sign of k + 2
}

void UI_BossHP::OnStart() {
  RectTransform* bar = hpBar.get();
  RectTransform* hit = hpBarHit.get();
  if (bar) _currentBarSize = bar->sizeDelta;
  if (hit) _currentHitSize = hit->sizeDelta;
  _maxWidth = _currentBarSize.x;
  if (bar) {
    // The bar's corners on screen, first corner and then clockwise: bottom-left, top-left,
    // top-right, bottom-right.
    Rect r = bar->rect();
    Affine2 toScreen = bar->localToScreen();
    Vector2 first = toScreen(r.min), third = toScreen(r.max());
    _skipEveryPixels = SkipEveryPixels(first.x - third.x, _maxWidth);
  }
  CacheRect();
  if (_textShadows.empty())
    if (GameObject* holder = textShadowHolder.get())
      for (Text* t : holder->GetComponentsInChildren<Text>(true)) _textShadows.emplace_back(t);

  // A boss that fights in phases shows one segment per phase, each ending at its threshold;
  // any other shows a segment per HP_PER_SEGMENT_STEP of health, split evenly.
  std::vector<float> thresholds;  // health where a segment ends, from the top
  if (GameObject* boss = world().FindWithTag("Boss"))
    if (auto* hp = boss->GetComponent<BossHP>()) {
      maxHp = static_cast<float>(hp->HP);
      for (float percent : hp->phaseHpValues) thresholds.push_back(maxHp * percent / 100.0f);
    }
  int n = thresholds.empty() ? static_cast<int>(maxHp / HP_PER_SEGMENT_STEP) : static_cast<int>(thresholds.size());
  _hpIncrements.clear();
  if (GameObject* parent = hpIncrementParent.get())
    for (GameObject* child : parent->children()) {
      auto* seg = child->GetComponent<UI_BossHpIncrement>();
      if (!seg) continue;
      bool shown = n >= seg->ID;
      child->SetActive(shown);
      if (shown) _hpIncrements.emplace_back(seg);
    }
  _incrementCount = static_cast<int>(_hpIncrements.size());
  if (_incrementCount == 0) {
    Log::Warning("UI_BossHP on '" + gameObject().name() + "': no segment shown for a boss health of " +
                 std::to_string(maxHp) + "; the bar counts it as one");
  }
  const int segments = std::max(_incrementCount, 1);
  _incrementIndex = 0;
  _incrementSize = maxHp / static_cast<float>(segments);
  if (static_cast<int>(thresholds.size()) + 1 != segments) {
    // More phases than the bar has segments (or no phases): even segments.
    thresholds.clear();
    for (int i = 1; i < segments; ++i) thresholds.push_back(maxHp - static_cast<float>(i) * _incrementSize);
  }
  _segmentBottoms = thresholds;
  _segmentBottoms.push_back(0);
  _currentHp = maxHp;
  _currentPercentageHp = _currentDisplayedHp = 1;
  if (!_hpIncrements.empty() && _hpIncrements.front()) _hpIncrements.front()->SetSelected();

  if (auto* first = Find<FirstTimeSource>(); first && first->GetFirstTime()) HideInstant();

  if (Image* back = barBackground.get()) _startingBarAlpha = back->color.a;
  if (GameObject* player = world().FindWithTag("Player")) _playerMovement = player->GetComponent<PlayerMovement>();
}

void UI_BossHP::UpdateBossDisplayHP(float fraction) {
  float old = _currentPercentageHp;
  _currentHp = maxHp * fraction;
  _currentPercentageHp = SegmentFill(fraction);
  if (_currentPercentageHp > old) {  // the damage crossed into the next segment
    ReduceIncrements();
    BurstHP();
  }
  _time = 0;
  _hpToBurst = _currentPercentageHp > _currentDisplayedHp ? _currentDisplayedHp
                                                          : _currentDisplayedHp - _currentPercentageHp;
  int w = static_cast<int>(std::ceil(_hpToBurst * _maxWidth));
  if (std::fmod(std::fmod(_maxWidth - _currentBarSize.x, 4.0f) + static_cast<float>(w - _skipEveryPixels), 4.0f) == 0)
    w -= 1;
  SetWidth(hpBarHit.get(), static_cast<float>(w));

  // The boss's health left, rounded half to even (the segment's fill times the whole health
  // would read "HP: 300" with 900 of 1200 left).
  std::string text = "HP: " + std::to_string(static_cast<long>(std::nearbyint(_currentHp)));
  if (Text* t = hpText.get()) t->SetText(text);
  for (const auto& shadow : _textShadows)
    if (shadow) shadow->SetText(text);
}

float UI_BossHP::SegmentFill(float fraction) const {
  const float hp = maxHp * fraction;
  float top = maxHp;
  for (float bottom : _segmentBottoms) {
    // A segment is used up exactly at its bottom: the fill wraps to the next one's top.
    if (hp > bottom || bottom <= 0) return top > bottom ? std::clamp((hp - bottom) / (top - bottom), 0.0f, 1.0f) : 0;
    top = bottom;
  }
  return 0;
}

void UI_BossHP::BurstHP() {
  float hpDiff = _currentDisplayedHp - _currentPercentageHp;
  // Across a boundary the plain difference is negative, and adding a whole segment corrects it:
  // 0.125 - 0.875 + 1 = 0.25, the 100 HP lost out of 400.
  if (_currentPercentageHp > _currentDisplayedHp) hpDiff += 1;
  BurstVfx(hpDiff);
  // The difference must be taken before this line, which makes the displayed and stored fills
  // equal.
  _currentDisplayedHp = _currentPercentageHp;
  _currentBarSize.x = static_cast<float>(static_cast<int>(_currentPercentageHp * _maxWidth));
  SetWidth(hpBar.get(), _currentBarSize.x);
}

void UI_BossHP::BurstVfx(float hpDiff) {
  RectTransform* hit = hpBarHit.get();
  RectTransform* bar = hpBar.get();
  if (!hit || !bar) return;
  // The piece that bursts off: a copy of the hit bar beside the bar, under the same parent.
  GameObject* piece = world().CreateObject(hit->gameObject().name() + " Burst", bar->gameObject().parent());
  auto* rt = piece->AddComponent<RectTransform>();
  rt->anchorMin = hit->anchorMin;
  rt->anchorMax = hit->anchorMax;
  rt->pivot = hit->pivot;
  rt->anchoredPosition = hit->anchoredPosition;
  // The piece gets its width from the loss itself, not from the hit bar, whose width may be a unit
  // shorter or not yet updated.
  _currentHitSize = {hpDiff * _maxWidth, hit->sizeDelta.y};
  rt->sizeDelta = _currentHitSize;
  auto* image = piece->AddComponent<Image>();
  if (auto* hitImage = hit->gameObject().GetComponent<Image>()) {
    image->color = hitImage->color;
    image->texture = hitImage->texture;
  }
  image->raycastTarget = false;
  // The falling piece now stands for the loss, so the standing hit bar is emptied.
  SetWidth(hit, 0);

  // The callbacks capture the World and the piece instead of this component, so they do not depend
  // on the bar still existing.
  World* w = &world();
  Vector2 fallen = rt->anchoredPosition - Vector2(0, hpHitFallYPosition);
  float angle = static_cast<float>(Random::Range(TURN_MIN, TURN_MAX));
  Sequence s = Tweens::NewSequence();
  // The three tweens run together; the turn ends after 0.2 seconds while the fall and fade go on
  // to 0.5.
  s.Append(Tweens::AnchorPosTo(rt, fallen, FALL_TIME))
      .Join(Tweens::FadeTo(image, 0.0f, FALL_TIME))
      .Join(Tweens::RotateTo(piece, {0, 0, angle}, TURN_TIME));
  s.SetTarget(piece);
  s.OnStart([w, hpDiff] {
    // The size is a share of a segment, so with segments of 400 HP the camera reacts from 20 HP
    // upward.
    if (hpDiff >= CAMERA_BURST_MIN)
      if (auto* camera = w->Find<CameraHitShakes>()) camera->BossHpBurst(hpDiff);
  });
  s.OnComplete([w, piece] { w->Destroy(piece); });
}

void UI_BossHP::ReduceIncrements() {
  // The index names the segment in use; once the last one is emptied it equals the list size and
  // further calls do nothing.
  if (_incrementIndex >= static_cast<int>(_hpIncrements.size())) return;
  if (auto* seg = _hpIncrements[static_cast<size_t>(_incrementIndex)].get()) seg->SetEmpty();
  if (_incrementIndex + 1 < static_cast<int>(_hpIncrements.size()))
    if (auto* next = _hpIncrements[static_cast<size_t>(_incrementIndex + 1)].get()) next->SetSelected();
  ++_incrementIndex;
}

void UI_BossHP::OnUpdate() {
  float dt = world().time().deltaTime;
  _time += dt;
  // A loss of a tenth of a segment or less does not burst on the timer; it stays standing until
  // more damage or a direct BurstHP call.
  if (CurrentGameState(world()) == GameState::Active &&
      ((_time >= timeToBurst && std::fabs(_currentPercentageHp - _currentDisplayedHp) > 0.1f) ||
       _currentPercentageHp <= 0))
    BurstHP();
  PlayerMovement* movement = _playerMovement.get();
  if (!movement) return;
  // A movement component that does not implement DashState counts as not dashing.
  auto* dash = dynamic_cast<const DashState*>(movement);
  bool dashing = dash && dash->IsDashing();
  float t = dt * RECOLOUR_RATE;
  // The two backgrounds cross-fade: a dash takes this one to 0 and the dash background up to the
  // starting alpha, and its end reverses both.
  if (Image* back = barBackground.get())
    back->color.a = Mathf::Lerp(back->color.a, dashing ? 0.0f : _startingBarAlpha, t);
  if (Image* dashBack = dashBarBackground.get())
    dashBack->color.a = Mathf::Lerp(dashBack->color.a, dashing ? _startingBarAlpha : 0.0f, t);
}

void UI_BossHP::CacheRect() {
  // Show and Hide may arrive before OnStart, so each path calls this; the lookup is done once,
  // even when it finds nothing.
  if (_rectInit) return;
  _rect = gameObject().GetComponent<RectTransform>();
  _rectInit = true;
}

bool UI_BossHP::CanHide() {
  CacheRect();
  // A second hide would record the hidden height as _startY, and Show would then have nowhere to
  // return to.
  if (!_isShowing) {
    Log::Warning(kHideWarning);
    return false;
  }
  return true;
}

void UI_BossHP::Hide() {
  if (!CanHide()) return;
  RectTransform* r = _rect.get();
  // The flag changes when the movement begins, not when it ends.
  _isShowing = false;
  if (!r) return;
  _startY = r->anchoredPosition.y;
  // Real time lets the bar leave even while game time is stopped.
  Tweens::AnchorPosTo(r, {r->anchoredPosition.x, bossHideY}, HIDE_TIME).SetEase(Ease::OutCirc).SetRealtime();
}

void UI_BossHP::HideInstant() {
  if (!CanHide()) return;
  RectTransform* r = _rect.get();
  _isShowing = false;
  if (!r) return;
  _startY = r->anchoredPosition.y;
  r->anchoredPosition = {r->anchoredPosition.x, bossHideY};
}

void UI_BossHP::Show() {
  CacheRect();
  if (_isShowing) {
    Log::Warning(kShowWarning);
    return;
  }
  _isShowing = true;
  // _isShowing starts true, so a hide has come first and, given a rect, has set _startY.
  if (RectTransform* r = _rect.get())
    Tweens::AnchorPosTo(r, {r->anchoredPosition.x, _startY}, SHOW_TIME).SetEase(Ease::OutBack);
}

void UI_BossHP::ShowInstant() {
  CacheRect();
  if (_isShowing) {
    Log::Warning(kShowWarning);
    return;
  }
  _isShowing = true;
  if (RectTransform* r = _rect.get()) r->anchoredPosition = {r->anchoredPosition.x, _startY};
}

void UI_BossHP::SetWidth(RectTransform* r, float w) {
  if (r) r->sizeDelta = {w, r->sizeDelta.y};
}

}  // namespace rr

// The template ------------------------------------------------------------------------------

namespace rr {

namespace {
constexpr Vector2 kBarSize{480, 14};           // canvas units
constexpr float kBarTop = -40;                 // anchored y below the top edge, canvas units
constexpr float kHiddenY = 80;                 // anchored y when hidden (off the top), canvas units
constexpr Vector2 kSegmentSize{24, 8};         // canvas units
constexpr float kSegmentGap = 6;               // canvas units
constexpr float kSegmentsY = -16;              // below the bar, canvas units
constexpr int kSegmentCount = 4;               // IDs 0..3: one more every 500 HP
constexpr float kTextSize = 14;                // canvas units
constexpr Vector2 kTextShadowOffset{1.5f, -1.5f};  // canvas units, the label's shadow
constexpr float kNameSize = 18;                // canvas units
constexpr float kBackgroundAlpha = 0.6f;
constexpr float kBackgroundMargin = 3;         // around the bar, canvas units

RectTransform* Element(GameObject& parent, const char* name, Vector2 size, Vector2 at) {
  GameObject* o = parent.world().CreateObject(name, &parent);
  auto* r = o->AddComponent<RectTransform>();
  r->sizeDelta = size;
  r->anchoredPosition = at;
  return r;
}

Image* Fill(RectTransform* r, KeyGrey grey, float alpha = 1) {
  auto* image = r->gameObject().AddComponent<Image>();
  image->color = KeyColor(grey, alpha);
  image->raycastTarget = false;
  return image;
}

void BuildBar(GameObject& root) {
  auto* rt = root.AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->pivot = {0.5f, 1};
  rt->anchoredPosition = {0, kBarTop};
  rt->sizeDelta = kBarSize;
  Vector2 back = kBarSize + Vector2(2 * kBackgroundMargin, 2 * kBackgroundMargin);
  Image* background = Fill(Element(root, "Background", back, {0, 0}), GameGreys::Background, kBackgroundAlpha);
  Image* dashBackground = Fill(Element(root, "Dash Background", back, {0, 0}), GameGreys::Player, 0);
  // The two bars grow from their left end.
  auto leftAnchored = [&](const char* name, KeyGrey grey) {
    RectTransform* r = Element(root, name, kBarSize, {0, 0});
    r->SetAnchors({0, 0.5f}, {0, 0.5f});
    r->pivot = {0, 0.5f};
    Fill(r, grey);
    return r;
  };
  RectTransform* hit = leftAnchored("Hit", GameGreys::Extra);
  RectTransform* bar = leftAnchored("Bar", GameGreys::Enemy);
  // The label sits on the bar and beside it: a shadow in the background grey under its letters
  // keeps it readable on the bar's colour in every palette.
  auto label = [&](GameObject& parent, const char* name, Vector2 at) {
    RectTransform* r = Element(parent, name, {kBarSize.x, kTextSize * 1.5f}, at);
    Text* t = r->gameObject().AddComponent<Text>();
    t->fontSize = kTextSize;
    t->alignment = TextAlign::Center;
    t->wordWrap = false;
    t->raycastTarget = false;
    return t;
  };
  GameObject* shadows = &Element(root, "Text Shadows", {0, 0}, {0, 0})->gameObject();
  label(*shadows, "Shadow", kTextShadowOffset)->color = KeyColor(GameGreys::Background);
  Text* text = label(root, "Text", {0, 0});

  GameObject* segments = &Element(root, "Segments", {0, 0}, {0, kSegmentsY})->gameObject();
  float width = kSegmentCount * kSegmentSize.x + (kSegmentCount - 1) * kSegmentGap;
  for (int id = 0; id < kSegmentCount; ++id) {
    float x = -width * 0.5f + kSegmentSize.x * 0.5f + static_cast<float>(id) * (kSegmentSize.x + kSegmentGap);
    RectTransform* s = Element(*segments, "Segment", kSegmentSize, {x, 0});
    Image* border = Fill(s, GameGreys::Outline);
    RectTransform* fill = Element(s->gameObject(), "Fill", kSegmentSize - Vector2(2, 2), {0, 0});
    Fill(fill, GameGreys::UI);
    auto* seg = s->gameObject().AddComponent<UI_BossHpIncrement>();
    seg->ID = id;
    seg->fillObject = &fill->gameObject();
    seg->borderObject = border;
  }

  RectTransform* nameRect = Element(root, "Boss Name", {0, 0}, {0, 0});
  Text* name = nameRect->gameObject().AddComponent<Text>();
  name->fontSize = kNameSize;
  name->alignment = TextAlign::Center;
  name->wordWrap = false;
  name->raycastTarget = false;
  nameRect->gameObject().AddComponent<UI_BossName>();
  nameRect->gameObject().AddComponent<UI_BossNameShower>();

  auto* ui = root.AddComponent<UI_BossHP>();
  ui->hpBar = bar;
  ui->hpBarHit = hit;
  ui->barBackground = background;
  ui->dashBarBackground = dashBackground;
  ui->hpText = text;
  ui->textShadowHolder = shadows;
  ui->hpIncrementParent = segments;
  ui->bossHideY = kHiddenY;
}
}  // namespace

// Has to run before a bar is requested under this name.
void UI_BossHP::RegisterTemplate() { Templates::Register({TEMPLATE, BuildBar}); }

}  // namespace rr
