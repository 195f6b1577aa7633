// Tweens: easing values, tween and sequence timing, callbacks and their order, ids, loops,
// real time, lifetime with the target, punches, shakes, paths, routines awaiting tweens, and
// the bad input that must not crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/AnimationCurve.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/tween/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/base/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/Vibration.h"
#include "platform/core/World.h"

using namespace rr;
using Calls = std::vector<std::string>;

namespace {
// Frames of a tenth of a second: a 1 s tween ends after exactly 10 frames.
constexpr float kDt = 0.1f;
constexpr float kTol = 1e-4f;

WorldOptions Fixed() {
  WorldOptions o;
  o.fixedFrameTime = kDt;
  o.seed = 7;
  return o;
}

void Frames(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Frame();
}

float X(GameObject* g) { return g->transform().localPosition().x; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Easing
// ---------------------------------------------------------------------------------------------

TEST(Easing, ValuesAtKnownPoints) {
  struct Case {
    Easing ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 1.0f - 0.03125f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // dips below 0
      {Easing(Ease::OutBack, 0.0f), 0.5f, 0.875f},                // no overshoot: an out-cubic
      {Ease::OutElastic, 0.0f, 0.0f},
      {Ease::InOutElastic, 0.5f, 0.5f},
      // Flash: n swings between start (0) and end (1); an even count ends back at the start.
      {Easing(Ease::Flash, 2.0f), 0.25f, 0.5f},
      {Easing(Ease::Flash, 2.0f), 0.5f, 1.0f},
      {Easing(Ease::Flash, 2.0f), 0.75f, 0.5f},
      {Easing(Ease::Flash, 2.0f), 1.0f, 0.0f},
      {Easing(Ease::Flash, 3.0f), 1.0f, 1.0f},
      {Easing(Ease::InFlash, 2.0f), 0.25f, 0.25f},   // accelerating swing: (0.5)^2
      {Easing(Ease::OutFlash, 2.0f), 0.25f, 0.75f},  // decelerating swing
      {Easing(Ease::Flash, 2.0f, 1.0f), 1.0f, 1.0f}, // envelope 1 settles on the end value
      // An authored curve: straight lines through (0, 0), (0.5, 1), (1, 0.5).
      {Easing(AnimationCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0.5f}})), 0.25f, 0.5f},
      {Easing(AnimationCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0.5f}})), 0.75f, 0.75f},
      {Easing(AnimationCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0.5f}})), 1.0f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.ease.Evaluate(c.t), c.expected, kTol) << EaseName(c.ease.type) << " at " << c.t;
}

TEST(Easing, PennerFamiliesRunFromZeroToOneAndNamesRoundTrip) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(Easing(e).Evaluate(0.0f), 0.0f, kTol) << EaseName(e);
    EXPECT_NEAR(Easing(e).Evaluate(1.0f), 1.0f, kTol) << EaseName(e);
  }
  for (int i = 0; i <= static_cast<int>(Ease::Curve); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_FALSE(EaseFromName("OutWobble").has_value());
}

// ---------------------------------------------------------------------------------------------
// Single tweens
// ---------------------------------------------------------------------------------------------

TEST(Tweens, ValueAtKnownFramesAndEndsExactlyOnTime) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  Tween t = Tweens::MoveLocalTo(g, {10, 0, 0}, 1.0f).SetEase(Ease::InQuad);
  Frames(w, 5);
  EXPECT_NEAR(X(g), 2.5f, kTol);  // InQuad at 0.5
  EXPECT_TRUE(t.active());
  Frames(w, 4);
  EXPECT_TRUE(t.active());
  Frames(w, 1);
  EXPECT_FLOAT_EQ(X(g), 10.0f);
  EXPECT_FALSE(t.active());
}

namespace {
// Runs `once` in its next OnUpdate: work done in the middle of a frame.
struct Hook : Component {
  std::function<void()> once;
  void OnUpdate() override {
    if (!once) return;
    auto f = std::move(once);
    once = nullptr;
    f();
  }
};
}  // namespace

TEST(Tweens, CreatedMidFrameStartsThatFrameAndRunsItsFullDuration) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  Hook* hook = g->AddComponent<Hook>();
  Frames(w, 3);
  Tween t;
  bool started = false;
  hook->once = [&] { t = Tweens::MoveLocalTo(g, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; }); };
  w.Frame();  // the frame it was created in: it starts at time 0
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(X(g), 0.0f);
  Frames(w, 4);
  EXPECT_NEAR(X(g), 0.8f, kTol);
  w.Frame();
  EXPECT_FLOAT_EQ(X(g), 1.0f);
  EXPECT_FALSE(t.active());
}

TEST(Tweens, DelayRelativeFromAndAxes) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  g->transform().SetLocalEulerAngles({0, 0, 30});
  g->transform().SetLocalScale({2, 2, 1});
  Tweens::RotateLocalTo(g, {0, 0, 90}, 1.0f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
  Tweens::ScaleXTo(g, 4.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::ScaleYTo(g, 0.0f, 0.5f).SetEase(Ease::Linear);
  Frames(w, 5);
  EXPECT_NEAR(g->transform().localEulerAngles().z, 30.0f, kTol);  // still in its delay
  EXPECT_NEAR(g->transform().localScale().x, 3.0f, kTol);
  EXPECT_NEAR(g->transform().localScale().y, 0.0f, kTol);
  Frames(w, 10);
  EXPECT_NEAR(g->transform().localEulerAngles().z, 120.0f, kTol);  // turned by 90, not to 90
  EXPECT_EQ(g->transform().localScale(), (Vector3{4, 0, 1}));      // z never touched

  GameObject* h = w.CreateObject("h");
  h->transform().SetLocalPosition({5, 0, 0});
  Tweens::MoveLocalXTo(h, 0.0f, 1.0f).From().SetEase(Ease::Linear);
  w.Frame();
  EXPECT_FLOAT_EQ(X(h), 0.5f);  // from the given value ...
  Frames(w, 9);
  EXPECT_FLOAT_EQ(X(h), 5.0f);  // ... to where it was
}

TEST(Tweens, WorldPositionAndRotationThroughAParent) {
  World w(Fixed());
  GameObject* parent = w.CreateObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 45});
  GameObject* child = w.CreateObject("child", parent);
  Tweens::MoveTo(child, {10, 5, 0}, 1.0f);
  Tweens::RotateTo(child, {0, 0, 405}, 1.0f);
  Frames(w, 10);
  EXPECT_NEAR(child->transform().position().x, 10.0f, kTol);
  EXPECT_NEAR(child->transform().position().y, 5.0f, kTol);
  EXPECT_NEAR(child->transform().localEulerAngles().z, 360.0f, kTol);  // a whole turn, unwrapped
}

TEST(Tweens, ValuesThroughGettersAndSetters) {
  World w(Fixed());
  float zoom = 1.0f;
  Color tint = Color::white();
  Vector2 anchored{0, 0};
  Tweens::FloatTo(nullptr, [&] { return zoom; }, [&](float v) { zoom = v; }, 3.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::ColorTo(nullptr, [&] { return tint; }, [&](Color c) { tint = c; }, Color::black(), 1.0f).SetEase(Ease::Linear);
  Tweens::AnchorPosTo(nullptr, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, {0, -300}, 0.5f)
      .SetEase(Ease::Linear);
  Frames(w, 5);
  EXPECT_NEAR(zoom, 2.0f, kTol);
  EXPECT_NEAR(tint.r, 0.5f, kTol);
  EXPECT_NEAR(tint.a, 1.0f, kTol);
  EXPECT_NEAR(anchored.y, -300.0f, kTol);

  // A fade changes the alpha only, keeping whatever colour the sprite has meanwhile.
  Color sprite{1, 0, 0, 1};
  Tweens::FadeTo(nullptr, std::function<Color()>([&] { return sprite; }), [&](Color c) { sprite = c; }, 0.0f, 1.0f)
      .SetEase(Ease::Linear);
  Frames(w, 5);
  sprite.g = 1.0f;
  Frames(w, 5);
  EXPECT_EQ(sprite, (Color{1, 1, 0, 0}));
}

TEST(Tweens, ShortcutsForSpritesAndInterfaceElements) {
  World w(Fixed());
  Tweens::SetDefaultEase(Ease::Linear);
  GameObject* g = w.CreateObject("panel");
  auto* rect = g->AddComponent<RectTransform>();
  auto* group = g->AddComponent<CanvasGroup>();
  auto* sprite = w.CreateObject("sprite")->AddComponent<SpriteRenderer>();
  sprite->color = Color{1, 0, 0, 1};
  Tweens::AnchorPosTo(rect, {0, -300}, 1.0f);
  Tweens::SizeTo(rect, {200, 50}, 1.0f);
  Tweens::FadeTo(group, 0.0f, 1.0f);
  Tweens::FadeTo(sprite, 0.5f, 1.0f);
  Frames(w, 5);
  EXPECT_NEAR(rect->anchoredPosition.y, -150.0f, kTol);
  EXPECT_NEAR(rect->sizeDelta.x, 150.0f, kTol);
  EXPECT_NEAR(group->alpha, 0.5f, kTol);
  EXPECT_NEAR(sprite->color.a, 0.75f, kTol);
  EXPECT_TRUE(Tweens::IsTweeningTarget(rect));  // the element is the target ...
  Destroy(g);
  w.Frame();
  EXPECT_FALSE(Tweens::IsTweeningTarget(group));
  EXPECT_EQ(Tweens::Service().activeCount(), 1u);  // ... its tweens went with it; the sprite's runs on
  Tweens::KillTarget(sprite);
  Tweens::ColorTo(sprite, Color{0, 0, 1, 1}, 0.5f);
  Frames(w, 5);
  EXPECT_EQ(sprite->color, (Color{0, 0, 1, 1}));
}

TEST(Tweens, DefaultEaseAndDefaultRealtimeApplyToNewTweens) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  Tweens::SetDefaultEase(Ease::Linear);
  Tweens::SetDefaultRealtime(true);
  w.time().timeScale = 0.0f;
  Tweens::MoveLocalTo(g, {1, 0, 0}, 1.0f);
  Frames(w, 5);
  EXPECT_NEAR(X(g), 0.5f, kTol);  // linear, and moving on real time with the game frozen
  EXPECT_EQ(Tweens::DefaultEase().type, Ease::Linear);
}

TEST(Tweens, RealtimeRunsWhileTheTimeScaleIsZero) {
  World w(Fixed());
  GameObject* scaled = w.CreateObject("scaled");
  GameObject* real = w.CreateObject("real");
  Tweens::MoveLocalTo(scaled, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tweens::MoveLocalTo(real, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetRealtime();
  w.time().timeScale = 0.0f;
  Frames(w, 10);
  EXPECT_FLOAT_EQ(X(scaled), 0.0f);
  EXPECT_FLOAT_EQ(X(real), 1.0f);
  w.time().timeScale = 0.5f;
  Frames(w, 10);
  EXPECT_NEAR(X(scaled), 0.5f, kTol);
}

TEST(Tweens, LoopsRestartYoyoIncrementalAndEndless) {
  World w(Fixed());
  GameObject* restart = w.CreateObject("restart");
  GameObject* yoyo = w.CreateObject("yoyo");
  GameObject* inc = w.CreateObject("inc");
  GameObject* endless = w.CreateObject("endless");
  int steps = 0;
  Tweens::MoveLocalXTo(restart, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; });
  Tweens::MoveLocalXTo(yoyo, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Tweens::MoveLocalXTo(inc, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental).SetRelative();
  Tween e = Tweens::MoveLocalXTo(endless, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Frames(w, 7);  // 0.7 s: restart in loop 2 at 0.4, yoyo on its way back
  EXPECT_NEAR(X(restart), 0.4f, kTol);
  EXPECT_NEAR(X(yoyo), 0.6f, kTol);
  EXPECT_NEAR(X(inc), 1.4f, kTol);
  Frames(w, 8);
  EXPECT_FLOAT_EQ(X(restart), 1.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_FLOAT_EQ(X(yoyo), 0.0f);
  EXPECT_FLOAT_EQ(X(inc), 2.0f);
  EXPECT_TRUE(e.active());
  EXPECT_GE(e.completedLoops(), 2);
  // Completing an endless tween ends the loop it is in (a backward one here: at the start).
  Frames(w, 2);  // 1.7 s: loop 4 (backward), at 0.2 of it
  e.Complete();
  EXPECT_FALSE(e.active());
  EXPECT_FLOAT_EQ(X(endless), 0.0f);
}

TEST(Tweens, PauseAndPlayHoldTheClockAndRestartRewinds) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  Tween t = Tweens::MoveLocalXTo(g, 1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
  t.Pause();
  Frames(w, 5);
  EXPECT_FLOAT_EQ(X(g), 0.0f);
  t.Play();  // between frames: its clock runs from the next frame on
  Frames(w, 5);
  EXPECT_NEAR(X(g), 0.5f, kTol);
  Frames(w, 10);
  EXPECT_FLOAT_EQ(X(g), 1.0f);
  EXPECT_FALSE(t.active());  // finished, but kept
  t.Restart();
  EXPECT_FLOAT_EQ(X(g), 0.0f);
  Frames(w, 5);
  EXPECT_NEAR(X(g), 0.5f, kTol);
}

// ---------------------------------------------------------------------------------------------
// Sequences
// ---------------------------------------------------------------------------------------------

TEST(Sequences, AppendJoinInsertIntervalAndCallbackTiming) {
  World w(Fixed());
  Tweens::SetDefaultEase(Ease::Linear);
  GameObject* g = w.CreateObject("g");
  Calls calls;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveLocalXTo(g, 1.0f, 1.0f))                       // x: 0 .. 1 s
      .Join(Tweens::MoveLocalYTo(g, 1.0f, 0.5f))                      // y: 0 .. 0.5 s
      .Append(Tweens::MoveLocalXTo(g, 2.0f, 1.0f))                    // x: 1 .. 2 s, from 1
      .Insert(0.5f, Tweens::ScaleTo(g, 3.0f, 0.5f))                   // scale: 0.5 .. 1 s
      .AppendInterval(0.5f)                                           // nothing until 2.5 s
      .AppendCallback([&] { calls.push_back("end of timeline"); });
  s.OnComplete([&] { calls.push_back("complete"); });
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);
  Frames(w, 5);
  EXPECT_NEAR(X(g), 0.5f, kTol);
  EXPECT_NEAR(g->transform().localPosition().y, 1.0f, kTol);
  EXPECT_NEAR(g->transform().localScale().x, 1.0f, kTol);
  Frames(w, 5);
  EXPECT_NEAR(X(g), 1.0f, kTol);
  EXPECT_NEAR(g->transform().localScale().x, 3.0f, kTol);
  Frames(w, 5);
  EXPECT_NEAR(X(g), 1.5f, kTol);  // the second move starts where the first ended
  Frames(w, 9);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(s.active());
  w.Frame();
  EXPECT_EQ(calls, (Calls{"end of timeline", "complete"}));
  EXPECT_FALSE(s.active());
  EXPECT_FLOAT_EQ(X(g), 2.0f);

  // A delayed call is a sequence of an interval and a callback; a timeline of callbacks only
  // runs them all in the frame it starts.
  int fired = 0;
  Tweens::DelayedCall(0.2f, [&] { ++fired; });
  Sequence instant = Tweens::NewSequence();
  instant.AppendCallback([&] { fired += 10; }).AppendCallback([&] { fired += 100; });
  w.Frame();  // made between frames: 0.1 s of its clock has run in this one
  EXPECT_EQ(fired, 110);
  w.Frame();
  EXPECT_EQ(fired, 111);
}

TEST(Sequences, CallbacksFireInTimelineOrderAndOnCompleteLast) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  Calls calls;
  auto note = [&](std::string s) { return [&calls, s] { calls.push_back(s); }; };
  Tween a = Tweens::MoveLocalXTo(g, 1.0f, 0.5f).OnStart(note("a.start")).OnComplete(note("a.complete"));
  Tween b = Tweens::MoveLocalXTo(g, 2.0f, 0.5f).OnStart(note("b.start")).OnComplete(note("b.complete"));
  Sequence s = Tweens::NewSequence();
  s.InsertCallback(0.0f, note("cb at 0"));
  s.Append(a).AppendCallback(note("cb between")).Append(b);
  s.Prepend(Tweens::MoveLocalYTo(g, 1.0f, 0.2f).OnStart(note("prepended.start")));
  s.OnStart(note("s.start")).OnComplete(note("s.complete")).OnKill(note("s.kill"));
  Frames(w, 13);
  EXPECT_EQ(calls, (Calls{"s.start", "prepended.start", "cb at 0", "a.start", "a.complete", "cb between", "b.start",
                          "b.complete", "s.complete", "s.kill"}));
}

TEST(Sequences, LoopsRewindTheirTweensAndNestedSequencesRunOnTheParentClock) {
  World w(Fixed());
  Tweens::SetDefaultEase(Ease::Linear);
  GameObject* g = w.CreateObject("g");
  int callbacks = 0;
  Sequence inner = Tweens::NewSequence();
  inner.Append(Tweens::MoveLocalYTo(g, 1.0f, 0.5f)).AppendCallback([&] { ++callbacks; });
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveLocalXTo(g, 1.0f, 0.5f)).Append(Tweens::MoveLocalXTo(g, 3.0f, 0.5f)).Join(inner);
  s.SetLoops(2).SetRealtime();
  w.time().timeScale = 0.0f;  // the sequence's clock is real time, its tweens follow it
  Frames(w, 9);
  EXPECT_NEAR(X(g), 2.6f, kTol);
  EXPECT_NEAR(g->transform().localPosition().y, 0.8f, kTol);
  EXPECT_EQ(callbacks, 0);
  w.Frame();  // 1 s: loop 1 is played to its end, then loop 2 begins from the start values
  EXPECT_EQ(callbacks, 1);
  EXPECT_NEAR(X(g), 0.0f, kTol);
  w.Frame();
  EXPECT_NEAR(X(g), 0.2f, kTol);
  EXPECT_NEAR(g->transform().localPosition().y, 0.0f, kTol);
  Frames(w, 9);
  EXPECT_NEAR(X(g), 3.0f, kTol);
  EXPECT_NEAR(g->transform().localPosition().y, 1.0f, kTol);
  EXPECT_EQ(callbacks, 2);
  EXPECT_FALSE(s.active());
}

TEST(Sequences, YoyoRunsTheTimelineBackwards) {
  World w(Fixed());
  Tweens::SetDefaultEase(Ease::Linear);
  GameObject* g = w.CreateObject("g");
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveLocalXTo(g, 1.0f, 0.5f)).Append(Tweens::MoveLocalXTo(g, 2.0f, 0.5f));
  s.SetLoops(2, LoopType::Yoyo);
  Frames(w, 13);
  EXPECT_NEAR(X(g), 1.4f, kTol);
  Frames(w, 7);
  EXPECT_FLOAT_EQ(X(g), 0.0f);
  EXPECT_FALSE(s.active());
}

TEST(Sequences, KilledFromItsOwnCallbacksStopsCleanly) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  Calls calls;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveLocalXTo(g, 1.0f, 0.5f).OnComplete([&] { calls.push_back("a.complete"); }))
      .AppendCallback([&] {
        calls.push_back("cb");
        s.Kill();
      })
      .Append(Tweens::MoveLocalXTo(g, 5.0f, 0.5f).OnStart([&] { calls.push_back("b.start"); }));
  s.OnComplete([&] { calls.push_back("s.complete"); }).OnKill([&] { calls.push_back("s.kill"); });
  Frames(w, 12);
  EXPECT_EQ(calls, (Calls{"a.complete", "cb", "s.kill"}));
  EXPECT_FALSE(s.active());
  EXPECT_FLOAT_EQ(X(g), 1.0f);

  // From a tween inside it, with everything else stopped at the same time.
  calls.clear();
  Sequence t = Tweens::NewSequence();
  t.Append(Tweens::MoveLocalXTo(g, 2.0f, 0.5f).OnUpdate([&] {
    calls.push_back("update");
    Tweens::Service().KillAll();
  }));
  t.AppendCallback([&] { calls.push_back("never"); });
  Frames(w, 3);
  EXPECT_EQ(calls, (Calls{"update"}));
  EXPECT_EQ(Tweens::Service().activeCount(), 0u);
}

TEST(Sequences, CompletedFromItsOwnCallbackEndsOnceAtItsEnd) {
  World w(Fixed());
  Tweens::SetDefaultEase(Ease::Linear);
  GameObject* g = w.CreateObject("g");
  int completes = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveLocalXTo(g, 1.0f, 0.5f))
      .AppendCallback([&] { s.Complete(); })
      .Append(Tweens::MoveLocalXTo(g, 3.0f, 1.0f))
      .Append(Tweens::MoveLocalYTo(g, 2.0f, 1.0f));
  s.SetAutoKill(false).OnComplete([&] { ++completes; });
  Frames(w, 8);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(g->transform().localPosition(), (Vector3{3, 2, 0}));  // not left half way by the outer step
  EXPECT_FALSE(s.active());
  Frames(w, 5);
  EXPECT_EQ(completes, 1);
}

TEST(Tweens, CompletedOrRestartedFromItsOwnCallbacksNeverLoops) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  int completes = 0;
  Tween t = Tweens::MoveLocalXTo(g, 1.0f, 1.0f);
  t.OnUpdate([&] { t.Complete(); }).OnComplete([&] { ++completes; });
  Frames(w, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(X(g), 1.0f);
  EXPECT_FALSE(t.active());

  // Two tweens completing each other from their updates end once each.
  Tween a = Tweens::MoveLocalYTo(g, 1.0f, 1.0f), b = Tweens::ScaleTo(g, 2.0f, 1.0f);
  a.OnUpdate([&] { b.Complete(); }).OnComplete([&] { ++completes; });
  b.OnUpdate([&] { a.Complete(); }).OnComplete([&] { ++completes; });
  Frames(w, 2);
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(g->transform().localScale(), (Vector3{2, 2, 2}));

  // A callback that replaces itself: the running one is not destroyed under its own feet.
  int updates = 0;
  Tween r = Tweens::MoveLocalXTo(g, 5.0f, 1.0f);
  r.OnUpdate([&, big = std::string(64, 'x')] {
    updates += static_cast<int>(big.size()) / 64;
    r.OnUpdate([&] { updates += 100; });
  });
  Frames(w, 3);
  EXPECT_EQ(updates, 201);
}

TEST(Sequences, RefusesWhatItCannotTakeWithAWarning) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  LogCapture log;
  Tween running = Tweens::MoveLocalXTo(g, 1.0f, 1.0f);
  w.Frame();
  Sequence s = Tweens::NewSequence();
  s.Append(running);  // already started
  s.Append(Tween());  // inactive
  s.Append(s);        // itself
  Tween taken = Tweens::MoveLocalYTo(g, 1.0f, 1.0f);
  Sequence other = Tweens::NewSequence();
  other.Append(taken);
  s.Append(taken);  // already in a sequence
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Sequence.Append: the tween has already started"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Sequence.Append: the tween is not active"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Sequence.Append: a sequence cannot contain itself"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Sequence.Append: the tween is already in a sequence"));
  EXPECT_FLOAT_EQ(s.duration(), 0.0f);
  Sequence started = Tweens::NewSequence();
  started.AppendInterval(1.0f);
  w.Frame();
  started.Append(Tweens::ScaleTo(g, 2.0f, 1.0f));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Sequence.Append: the sequence has already started"));
}

// ---------------------------------------------------------------------------------------------
// Ids, targets, lifetime
// ---------------------------------------------------------------------------------------------

TEST(Tweens, StopByIdAndTargetAndIsTweening) {
  World w(Fixed());
  GameObject* rig = w.CreateObject("rig");
  GameObject* other = w.CreateObject("other");
  Tweens::ShakePosition(rig, 10.0f, 1.0f, 20).SetId("dashShake");
  Tweens::PunchScale(other, {1, 1, 1}, 0.3f, 4).SetId(50);
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveLocalXTo(other, 4.0f, 1.0f).SetEase(Ease::Linear));
  bool completed = false;
  s.OnComplete([&] { completed = true; });
  w.Frame();
  EXPECT_TRUE(Tweens::IsTweening("dashShake"));
  EXPECT_TRUE(Tweens::IsTweening(50));
  EXPECT_FALSE(Tweens::IsTweening("CameraZoom"));
  EXPECT_FALSE(Tweens::IsTweening(TweenId()));
  EXPECT_TRUE(Tweens::IsTweeningTarget(rig));

  EXPECT_EQ(Tweens::Kill("dashShake"), 1);
  EXPECT_FALSE(Tweens::IsTweening("dashShake"));
  EXPECT_FALSE(Tweens::IsTweeningTarget(rig));
  EXPECT_EQ(Tweens::Kill("dashShake"), 0);

  // Complete by id jumps to the end (a punch ends where it began).
  EXPECT_EQ(Tweens::Complete(50), 1);
  EXPECT_EQ(other->transform().localScale(), Vector3::one());
  // By target: the move inside the sequence is found and finished; the sequence goes on.
  EXPECT_EQ(Tweens::CompleteTarget(other), 1);
  EXPECT_FLOAT_EQ(X(other), 4.0f);
  EXPECT_TRUE(s.active());
  Frames(w, 10);
  EXPECT_TRUE(completed);
}

TEST(Tweens, DieWithTheirTarget) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  GameObject* child = w.CreateObject("child", g);
  int kills = 0;
  Tween a = Tweens::MoveLocalXTo(g, 1.0f, 1.0f).OnKill([&] { ++kills; });
  Tween b = Tweens::ScaleTo(child, 2.0f, 1.0f).OnKill([&] { ++kills; });
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::RotateLocalTo(child, {0, 0, 90}, 1.0f)).AppendCallback([] {});
  s.SetTarget(child);
  Frames(w, 3);
  Destroy(g);
  w.Frame();
  EXPECT_FALSE(a.active());
  EXPECT_FALSE(b.active());
  EXPECT_FALSE(s.active());
  EXPECT_EQ(kills, 2);
  Frames(w, 10);  // nothing left that could touch the freed objects
  EXPECT_EQ(Tweens::Service().activeCount(), 0u);

  // A sequence without a target of its own goes with the target of a tween inside it.
  GameObject* ball = w.CreateObject("ball");
  bool called = false;
  Sequence plain = Tweens::NewSequence();
  plain.Append(Tweens::ScaleTo(ball, 0.0f, 0.5f)).AppendCallback([&] { called = true; });
  Frames(w, 2);
  Destroy(ball);
  Frames(w, 5);
  EXPECT_FALSE(plain.active());
  EXPECT_FALSE(called);
}

namespace {
struct Counted : Component {
  int* destroyed = nullptr;
  void OnDestroy() override { ++*destroyed; }
};
}  // namespace

TEST(Tweens, KillCallbackOfAFreedTargetMayDestroyOtherObjects) {
  World w(Fixed());
  int destroyed = 0;
  GameObject* target = w.CreateObject("target");
  GameObject* marker = w.CreateObject("marker");
  GameObject* markerChild = w.CreateObject("markerChild", marker);
  marker->AddComponent<Counted>()->destroyed = &destroyed;
  markerChild->AddComponent<Counted>()->destroyed = &destroyed;
  Tweens::ScaleTo(target, 0.0f, 1.0f).OnKill([marker] { Destroy(marker); });
  w.Frame();
  Destroy(target);
  w.Frame();  // the target is freed, its tween killed, and the marker destroyed from that
  Frames(w, 2);
  EXPECT_EQ(destroyed, 2);  // torn down properly (in the next frame), not freed unseen
  EXPECT_EQ(w.FindObject("marker"), nullptr);
  EXPECT_EQ(w.objectCount(), 0u);
}

namespace {
struct Gauge : Component {
  float value = 0;
};
}  // namespace

TEST(Tweens, DieWithADestroyedComponentTarget) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  Gauge* gauge = g->AddComponent<Gauge>();
  int writes = 0;
  Tween t = Tweens::FloatTo(gauge, [gauge] { return gauge->value; },
                            [gauge, &writes](float v) {
                              gauge->value = v;
                              ++writes;
                            },
                            1.0f, 1.0f);
  Frames(w, 2);
  EXPECT_EQ(writes, 2);
  Destroy(gauge);  // the component alone; its object lives on
  Frames(w, 3);
  EXPECT_EQ(writes, 3);  // it still lives through the frame of its destruction, then never again
  EXPECT_FALSE(t.active());

  // A sequence of callbacks given the component as its target stops calling back too.
  Gauge* other = g->AddComponent<Gauge>();
  int calls = 0;
  Sequence s = Tweens::NewSequence();
  s.AppendCallback([other, &calls] { other->value = static_cast<float>(++calls); })
      .AppendInterval(0.5f)
      .AppendCallback([other, &calls] { other->value = static_cast<float>(++calls); });
  s.SetTarget(other);
  Frames(w, 2);
  EXPECT_EQ(calls, 1);
  Destroy(other);
  Frames(w, 8);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.active());
}

namespace {
// Starts owned tweens whose callbacks touch its own fields (a freed owner would show under ASan).
struct Blinker : Component {
  int* calls = nullptr;
  int* kills = nullptr;
  int mark = 1;
  Tween delayed;
  Sequence sequence;
  Tween moving;
  void Arm(GameObject* other) {
    delayed = DelayedCall(0.5f, [this] { *calls += mark; });
    sequence = Own(Tweens::NewSequence());
    sequence.AppendInterval(0.4f).AppendCallback([this] { *calls += mark; }).OnKill([this] { *kills += mark; });
    // Owned, but aimed at another object: it dies with the owner, not with its target.
    moving = Own(Tweens::MoveLocalXTo(other, 5.0f, 1.0f)).OnComplete([this] { *calls += mark; });
  }
};
}  // namespace

TEST(Tweens, ComponentOwnedTweensAndDelayedCallsDieWithTheirOwner) {
  enum class Destroyed { Component, Object, Parent };
  for (Destroyed what : {Destroyed::Component, Destroyed::Object, Destroyed::Parent}) {
    SCOPED_TRACE(static_cast<int>(what));
    World w(Fixed());
    int calls = 0, kills = 0;
    GameObject* parent = w.CreateObject("parent");
    GameObject* holder = w.CreateObject("holder", parent);
    GameObject* other = w.CreateObject("other");
    Blinker* b = holder->AddComponent<Blinker>();
    b->calls = &calls;
    b->kills = &kills;
    b->Arm(other);
    Frames(w, 2);
    EXPECT_EQ(Tweens::KillTarget(b), 0) << "KillTarget does not look at owners";
    switch (what) {
      case Destroyed::Component: Destroy(b); break;
      case Destroyed::Object: Destroy(holder); break;
      case Destroyed::Parent: Destroy(parent); break;
    }
    Tween delayed = b->delayed, moving = b->moving;
    Sequence sequence = b->sequence;
    w.Frame();  // freed at the end of this frame, its tweens killed just before
    EXPECT_FALSE(delayed.active());
    EXPECT_FALSE(sequence.active());
    EXPECT_FALSE(moving.active());
    EXPECT_EQ(kills, 1) << "OnKill ran while the owner was still there";
    const float stoppedAt = X(other);
    Frames(w, 15);
    EXPECT_EQ(calls, 0) << "no pending callback of a destroyed owner runs";
    EXPECT_FLOAT_EQ(X(other), stoppedAt);
    EXPECT_EQ(Tweens::Service().activeCount(), 0u);
  }
}

TEST(Tweens, OwnedTweensOfALivingComponentRunAndRealtimeDelayedCallsIgnoreTheTimeScale) {
  World w(Fixed());
  LogCapture log;
  int calls = 0, kills = 0;
  GameObject* holder = w.CreateObject("holder");
  GameObject* other = w.CreateObject("other");
  Blinker* b = holder->AddComponent<Blinker>();
  b->calls = &calls;
  b->kills = &kills;
  b->Arm(other);
  Frames(w, 11);
  EXPECT_EQ(calls, 3);  // the sequence, the delayed call and the move's completion
  EXPECT_FLOAT_EQ(X(other), 5.0f);
  EXPECT_EQ(Tweens::Service().activeCount(), 0u);

  w.time().timeScale = 0.0f;
  int late = 0;
  Tween scaled = b->DelayedCall(0.2f, [&late] { late += 10; });
  Tween real = b->DelayedCall(0.2f, [&late] { late += 1; }, true);
  Frames(w, 3);
  EXPECT_EQ(late, 1);
  EXPECT_TRUE(scaled.active());
  w.time().timeScale = 1.0f;
  Frames(w, 3);
  EXPECT_EQ(late, 11);

  // A component on its way out keeps nothing: the tween is killed at once, with a warning.
  Destroy(b);
  Tween refused = b->DelayedCall(0.1f, [&late] { late = -1; });
  EXPECT_FALSE(refused.active());
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Tween owned by a destroyed component of \"holder\": killed"));
  Frames(w, 3);
  EXPECT_EQ(late, 11);
}

TEST(Tweens, BadInputWarnsAndNeverCrashes) {
  World w(Fixed());
  LogCapture log;
  GameObject* g = w.CreateObject("doomed");
  Destroy(g);
  Tween t = Tweens::MoveTo(g, {1, 1, 0}, 1.0f);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Tween on a destroyed object \"doomed\": ignored"));
  EXPECT_FALSE(t.active());
  t.SetEase(Ease::OutBack).SetLoops(3).OnComplete([] {});
  t.Kill(true);
  t.Restart();
  Tween n = Tweens::ScaleTo(nullptr, 1.0f, 1.0f);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Tween on a missing object: ignored"));
  EXPECT_FALSE(Tweens::ShakeRotation(nullptr, 1.0f, {0, 0, 10}).active());
  EXPECT_FALSE(Tweens::FloatTo(nullptr, nullptr, nullptr, 1.0f, 1.0f).active());
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Tween without a getter and a setter: ignored"));
  // An endless tween of no length would never end: it runs once.
  GameObject* h = w.CreateObject("h");
  Tween e = Tweens::MoveLocalXTo(h, 2.0f, 0.0f).SetLoops(-1);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Tween.SetLoops: an endless tween needs a duration; it runs once"));
  Frames(w, 2);
  EXPECT_FALSE(e.active());
  EXPECT_FLOAT_EQ(X(h), 2.0f);
}

TEST(Tweens, HandlesOfRecycledSlotsStayInactive) {
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  Tween old = Tweens::MoveLocalXTo(g, 1.0f, 0.1f);
  Frames(w, 2);
  EXPECT_FALSE(old.active());
  Tween fresh = Tweens::MoveLocalXTo(g, 5.0f, 1.0f);  // reuses the freed slot
  old.Kill();
  old.Complete();
  EXPECT_TRUE(fresh.active());
  EXPECT_FALSE(old == fresh);
}

// ---------------------------------------------------------------------------------------------
// Punch, shake, paths
// ---------------------------------------------------------------------------------------------

TEST(Vibrations, PunchSwingsOutBackAndEndsAtTheStart) {
  auto p = Vibration::Punch({2, 0, 0}, 2, 0.5f);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_FLOAT_EQ(p[0].x, 2.0f);
  EXPECT_FLOAT_EQ(p[1].x, -0.75f);  // three quarters of the size, half of it past the start
  EXPECT_FLOAT_EQ(p[2].x, 1.0f);
  EXPECT_FLOAT_EQ(p[3].x, -0.25f);
  EXPECT_EQ(p[4], Vector3{});

  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  Tween t = Tweens::PunchScale(g, {0.5f, 0.5f, 0.5f}, 0.5f, 2, 0.5f);
  w.Frame();  // 0.1 s of 0.5 s: at the first of five way-points
  EXPECT_NEAR(g->transform().localScale().x, 1.5f, kTol);
  Frames(w, 4);
  EXPECT_FALSE(t.active());
  EXPECT_EQ(g->transform().localScale(), Vector3::one());
}

TEST(Vibrations, ShakeIsSeededAndReturnsToTheStart) {
  Random::Seed(3);
  auto a = Vibration::Shake({1, 1, 0}, 6, 30.0f, true);
  Random::Seed(3);
  auto b = Vibration::Shake({1, 1, 0}, 6, 30.0f, true);
  ASSERT_EQ(a.size(), 7u);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
  for (size_t i = 1; i + 1 < a.size(); ++i) EXPECT_LT(a[i].magnitude(), a[i - 1].magnitude() + kTol);
  // No randomness: every jolt goes the opposite way of the one before.
  auto c = Vibration::Shake({0, 0, 10}, 4, 0.0f, false);
  for (size_t i = 1; i + 1 < c.size(); ++i) EXPECT_NEAR(c[i].z, -c[i - 1].z, kTol);

  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  g->transform().SetLocalPosition({3, 4, 0});
  Tween t = Tweens::ShakePosition(g, 1.0f, 2.0f, 10);
  Frames(w, 5);
  EXPECT_NE(g->transform().localPosition(), (Vector3{3, 4, 0}));
  Frames(w, 5);
  EXPECT_FALSE(t.active());
  EXPECT_EQ(g->transform().localPosition(), (Vector3{3, 4, 0}));
}

TEST(Paths, ConstantSpeedAlongTheCurveAndTheBezierPointLayout) {
  TweenPath line({0, 0, 0}, {{2, 0, 0}, {4, 0, 0}}, PathType::CatmullRom, 10);
  EXPECT_NEAR(line.length(), 4.0f, 1e-3f);
  EXPECT_NEAR(line.PointAt(0.25f).x, 1.0f, 1e-3f);
  // Two Bézier segments handed over as (end, control near start, control near end) triples.
  Vector3 start{-10, 0, 0}, mid{0, 0, 0}, end{10, 0, 0}, n{0, 1, 0};
  TweenPath curve(start, {mid, start, mid + n * 16.0f, end, mid - n * 16.0f, end}, PathType::CubicBezier, 20);
  EXPECT_EQ(curve.segmentCount(), 2);
  EXPECT_EQ(curve.SegmentPoint(0, 1.0f), mid);
  EXPECT_EQ(curve.PointAt(1.0f), end);
  EXPECT_GT(curve.SegmentPoint(0, 0.75f).y, 0.0f);  // bulges towards +n before the middle
  EXPECT_LT(curve.SegmentPoint(1, 0.25f).y, 0.0f);  // and towards -n after it
  TweenPath degenerate({1, 1, 0}, {{5, 5, 0}}, PathType::CubicBezier);
  EXPECT_EQ(degenerate.segmentCount(), 0);
  EXPECT_EQ(degenerate.PointAt(0.5f), (Vector3{1, 1, 0}));
}

TEST(Paths, OverATimeAndAtASpeed) {
  World w(Fixed());
  GameObject* ship = w.CreateObject("ship");
  std::vector<Vector3> points{{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  Tween t = Tweens::MovePath(ship, points, 1.0f).SetEase(Ease::Linear);
  ASSERT_NE(t.path(), nullptr);
  TweenPath path = *t.path();
  // A Catmull-Rom path passes through its points.
  float nearest = 1e9f;
  for (int i = 0; i <= 100; ++i) nearest = std::min(nearest, Vector3::Distance(path.PointAt(i / 100.0f), {2, 0, 0}));
  EXPECT_LT(nearest, 0.05f);
  Frames(w, 5);
  EXPECT_EQ(ship->transform().position(), path.PointAt(0.5f));
  Frames(w, 5);
  EXPECT_EQ(ship->transform().position(), (Vector3{3, 1, 0}));
  EXPECT_FALSE(t.active());

  GameObject* ball = w.CreateObject("ball");
  Tween s = Tweens::MovePathAtSpeed(ball, {{5, 0, 0}}, 2.0f, {PathType::CatmullRom, 5, true}).SetEase(Ease::Linear);
  EXPECT_NEAR(s.duration(), 2.5f, 1e-3f);
  Frames(w, 13);
  EXPECT_NEAR(ball->transform().localPosition().x, 2.6f, 1e-3f);  // 2 units a second after 1.3 s
}

// ---------------------------------------------------------------------------------------------
// Routines waiting for tweens
// ---------------------------------------------------------------------------------------------

namespace {
struct Waiter : Component {
  Calls* calls = nullptr;
  Routine AwaitMove() {
    calls->push_back("begin " + std::to_string(Time::frameCount()));
    co_await Tweens::MoveLocalXTo(&gameObject(), 1.0f, 0.5f);
    calls->push_back("moved " + std::to_string(Time::frameCount()));
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.3f).AppendCallback([this] { calls->push_back("cb " + std::to_string(Time::frameCount())); });
    co_await s;
    calls->push_back("sequence " + std::to_string(Time::frameCount()));
    Tween killed = Tweens::ScaleTo(&gameObject(), 2.0f, 5.0f);
    killed.Kill();
    co_await killed;  // already over: no wait at all
    calls->push_back("killed " + std::to_string(Time::frameCount()));
  }
};
}  // namespace

TEST(Tweens, RoutinesAwaitTweensAndSequences) {
  World w(Fixed());
  Calls calls;
  Waiter* waiter = w.CreateObject("w")->AddComponent<Waiter>();
  waiter->calls = &calls;
  w.Frame();
  waiter->StartRoutine(waiter->AwaitMove());  // frame 1, after its tween phase
  Frames(w, 12);
  // The move ends in frame 6 (0.5 s after frame 1); the routine goes on in the next frame's
  // routine phase. The sequence made in frame 7 calls back in frame 10, the routine follows.
  EXPECT_EQ(calls, (Calls{"begin 1", "moved 7", "cb 10", "sequence 11", "killed 11"}));
}
