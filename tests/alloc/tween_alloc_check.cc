// Checks that running tweens allocate nothing: counts every operator new while 5,000 tweens
// (in looping sequences, with getter/setter values, punches, shakes and paths among them) run
// for two seconds of frames. A separate program, because it replaces the global operator new
// (CountingNew.h).
#include <cstdio>
#include <vector>

#include "alloc/CountingNew.h"
#include "platform/tween/Tweens.h"
#include "platform/core/World.h"

int main() {
  using namespace rr;
  World w;
  struct Look {
    Color tint = Color::white();
  };
  std::vector<Look> looks(1000);
  for (int i = 0; i < 1000; ++i) {
    GameObject* g = w.CreateObject("t");
    Look& look = looks[static_cast<size_t>(i)];
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveLocalTo(g, {1, 1, 0}, 0.5f))
        .Join(Tweens::ColorTo(g, [&look] { return look.tint; }, [&look](Color c) { look.tint = c; }, Color::black(),
                              0.5f))
        .Append(Tweens::PunchScale(g, {0.5f, 0.5f, 0}, 0.3f, 3))
        .Join(Tweens::ShakeRotation(g, 0.3f, {0, 0, 20}, 6))
        .Append(Tweens::MovePath(g, {{2, 0, 0}, {3, 1, 0}}, 0.4f))
        .AppendCallback([] {});
    s.SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart);
  }
  for (int i = 0; i < 10; ++i) w.Frame();
  long setup = alloc_check::Allocations();  // the counter works: building all that allocated
  alloc_check::ResetAllocations();
  for (int i = 0; i < 120; ++i) w.Frame();
  long counted = alloc_check::Allocations();
  std::printf("set-up: %ld allocations; 120 frames of 5,000 running tweens: %ld allocations\n", setup, counted);
  return counted == 0 && setup > 0 ? 0 : 1;
}
