// Fuzzes the tween service with arbitrary sequences of operations: tweens of every kind on a
// few objects, sequences built from them, loops, delays, ids, pauses, kills and completions by
// handle, id and target, objects destroyed under running tweens, frames of any length and time
// scale, and callbacks that themselves kill, complete, restart, create or re-arm tweens (their
// own sequence included) or destroy objects. Nothing may crash or touch freed memory; after
// KillAll and a frame the pool holds nothing alive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/base/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/core/World.h"

namespace {
using namespace rr;

struct Fuzz {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  World* world = nullptr;
  std::vector<Ref<GameObject>> objects;  // pruned of freed ones before each use
  std::vector<Tween> tweens;
  Sequence sequence;
  float value = 0;

  bool more() const { return at < size; }
  uint8_t next() { return at < size ? data[at++] : 0; }
  float seconds() { return static_cast<float>(next() % 32) * 0.05f; }
  void Prune() {
    std::vector<Ref<GameObject>> alive;
    for (const auto& o : objects)
      if (o.alive()) alive.push_back(o);
    objects = alive;
  }
  GameObject* object() {
    Prune();
    if (objects.empty()) return nullptr;
    return objects[next() % objects.size()].get();
  }
  GameObject* objectAt(uint8_t k) {
    Prune();
    return objects.empty() ? nullptr : objects[k % objects.size()].get();
  }
  Tween& tween() {
    static Tween none;
    return tweens.empty() ? none : tweens[next() % tweens.size()];
  }

  // What a callback does, chosen when it is set.
  std::function<void()> Reaction(uint8_t kind) {
    return [this, kind] {
      if (tweens.empty()) return;
      Tween& t = tweens[kind % tweens.size()];
      switch (kind % 9) {
        case 0: t.Kill(); break;
        case 1: t.Complete(); break;
        case 2: t.Restart(); break;
        case 3: sequence.Kill(kind & 8); break;
        case 4: Tweens::KillTarget(objectAt(kind), kind & 8); break;
        case 5:
          if (Tweens::Service().activeCount() < 200)
            if (GameObject* g = objectAt(kind)) tweens.push_back(Tweens::MoveLocalTo(g, {1, 2, 0}, 0.3f));
          break;
        case 6: Tweens::Kill(kind % 3, kind & 8); break;
        case 7: t.OnUpdate(Reaction(static_cast<uint8_t>(kind * 7 + 1))).OnComplete(Reaction(kind / 2)); break;
        case 8: Destroy(objectAt(kind)); break;
      }
    };
  }

  Tween Make(uint8_t kind) {
    GameObject* g = (kind & 0x80) ? nullptr : object();
    float s = seconds();
    switch (kind % 10) {
      case 0: return Tweens::MoveTo(g, {1, 2, 0}, s);
      case 1: return Tweens::ScaleYTo(g, 2, s);
      case 2: return Tweens::RotateLocalTo(g, {0, 0, 400}, s);
      case 3: return Tweens::PunchScale(g, {1, 1, 0}, s, next() % 8, 0.5f);
      case 4: return Tweens::ShakePosition(g, s, 2.0f, next() % 12, 90, next() & 1, next() & 1);
      case 5: return Tweens::MovePath(g, {{1, 1, 0}, {2, 0, 0}, {3, 3, 0}}, s, {PathType(next() & 1), 1 + next() % 6});
      case 6: return Tweens::MovePathAtSpeed(g, {{1, 1, 0}, {4, 0, 0}, {0, 0, 0}}, seconds() - 0.5f);
      case 7: return Tweens::FloatTo(g, [this] { return value; }, [this](float v) { value = v; }, 3, s);
      case 8: return Tweens::DelayedCall(s, Reaction(next()));
      default: return Tweens::NewSequence();
    }
  }

  void Step() {
    uint8_t op = next();
    switch (op % 16) {
      case 0:
        if (objects.size() < 6) {
          GameObject* parent = (op & 16) ? object() : nullptr;
          objects.push_back(world->CreateObject("o", parent));
        }
        break;
      case 1: Destroy(object()); break;
      case 2: tweens.push_back(Make(next())); break;
      case 3: sequence = Tweens::NewSequence(); break;
      case 4: sequence.Append(tween()); break;
      case 5: sequence.Join(tween()); break;
      case 6: sequence.Insert(seconds(), tween()); break;
      case 7:
        sequence.Prepend(tween());
        sequence.AppendInterval(seconds());
        sequence.InsertCallback(seconds(), Reaction(next()));
        break;
      case 8: tween().SetLoops(static_cast<int>(next() % 5) - 1, LoopType(next() % 3)); break;
      case 9: tween().SetDelay(seconds()).SetId(next() % 3).SetRealtime(next() & 1).SetAutoKill(next() & 1); break;
      case 10: {
        Tween& t = tween();
        uint8_t r = next();
        if (r & 1) t.OnStart(Reaction(next()));
        if (r & 2) t.OnUpdate(Reaction(next()));
        if (r & 4) t.OnComplete(Reaction(next()));
        if (r & 8) t.OnKill(Reaction(next()));
        if (r & 16) t.OnStepComplete(Reaction(next()));
        if (r & 32) t.SetEase(Easing(Ease(next() % 36), 2.0f, 0.3f));
        if (r & 64) t.SetRelative().From();
        break;
      }
      case 11: {
        Tween& t = tween();
        switch (next() % 5) {
          case 0: t.Pause(); break;
          case 1: t.Play(); break;
          case 2: t.Restart(); break;
          case 3: t.Kill(next() & 1); break;
          case 4: t.Complete(); break;
        }
        break;
      }
      case 12: Tweens::Kill(next() % 3, next() & 1); break;
      case 13: Tweens::KillTarget(object(), next() & 1); break;
      case 14: world->time().timeScale = static_cast<float>(next() % 4) * 0.5f; break;
      default: world->Frame(seconds()); break;
    }
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rr::Log::SetEnabled(false);
  rr::Log::SetStderr(false);
  rr::WorldOptions options;
  options.seed = 1;
  rr::World world(options);
  Fuzz f{data, size};
  f.world = &world;
  int steps = 0;
  while (f.more() && steps++ < 400) f.Step();
  // Kill callbacks may start new tweens (without callbacks of their own): a second sweep ends them.
  rr::Tweens::Service().KillAll();
  rr::Tweens::Service().KillAll();
  world.Frame(0.1f);
  if (rr::Tweens::Service().activeCount() != 0) std::abort();
  return 0;
}
