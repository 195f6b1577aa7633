// The World's look-up: services, registered managers and interfaces, single instances per
// World, and the T::_ alias.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"

using namespace rr;

namespace {
WorldOptions Fixed() {
  WorldOptions o;
  o.fixedFrameTime = 0.02f;
  return o;
}

class IScore {
 public:
  virtual ~IScore() = default;
  virtual int Score() const = 0;
};
class IPause {
 public:
  virtual ~IPause() = default;
};

// A manager that registers as itself and as two interfaces.
struct Board : Component, IScore, IPause {
  int score = 7;
  int Score() const override { return score; }
  void OnCreate() override {
    RegisterAs<Board>();
    RegisterAs<IScore>();
    RegisterAs<IPause>();
  }
};

// Records what it finds from its own OnDestroy, which runs in the same flush as the board's.
struct Watcher : Component {
  IScore** seen = nullptr;
  void OnDestroy() override { *seen = Find<IScore>(); }
};

struct Registry : SingleInstance<Registry> {
  bool claimed = false;
  void OnCreate() override { claimed = ClaimInstance(); }
};

struct Clock : WorldService {};
}  // namespace

TEST(WorldLookup, ServicesAreFoundOnceCreated) {
  World w(Fixed());
  EXPECT_EQ(w.Find<Clock>(), nullptr);
  Clock& c = w.Service<Clock>();
  EXPECT_EQ(w.Find<Clock>(), &c);
  EXPECT_EQ(w.Find<const Clock>(), &c);
  EXPECT_EQ(&w.Service<Clock>(), &c);
}

TEST(WorldLookup, AManagerIsFoundUnderEachTypeUntilFreedAtTheEndOfTheFrame) {
  World w(Fixed());
  GameObject* g = w.CreateObject("board");
  Board* b = g->AddComponent<Board>();
  EXPECT_EQ(w.Find<Board>(), b);
  EXPECT_EQ(w.Find<IScore>(), static_cast<IScore*>(b));
  EXPECT_EQ(w.Find<IPause>(), static_cast<IPause*>(b));
  EXPECT_EQ(w.Find<IScore>()->Score(), 7);

  IScore* seenOnDestroy = nullptr;
  w.CreateObject("watcher")->AddComponent<Watcher>()->seen = &seenOnDestroy;
  w.Frame();
  w.Destroy(g);
  w.Destroy(w.FindObject("watcher"));
  // Destroyed objects live to the end of the frame: so do their entries, through OnDestroy.
  EXPECT_EQ(w.Find<Board>(), b);
  w.Frame();
  EXPECT_EQ(seenOnDestroy, static_cast<IScore*>(b));
  EXPECT_EQ(w.Find<Board>(), nullptr);
  EXPECT_EQ(w.Find<IScore>(), nullptr);
  EXPECT_EQ(w.Find<IPause>(), nullptr);
}

TEST(WorldLookup, AComponentDestroyedAloneOrBySceneSwitchLeavesTheTable) {
  World w(Fixed());
  GameObject* g = w.CreateObject("board");
  w.Destroy(g->AddComponent<Board>());
  w.Frame();
  EXPECT_EQ(w.Find<IScore>(), nullptr);
  EXPECT_NE(w.FindObject("board"), nullptr);

  Scenes::Register("lookup_a", [](World& world) { world.CreateObject("board")->AddComponent<Board>(); });
  Scenes::Register("lookup_b", [](World&) {});
  ASSERT_TRUE(w.LoadSceneNow("lookup_a"));
  EXPECT_NE(w.Find<IScore>(), nullptr);
  ASSERT_TRUE(w.LoadSceneNow("lookup_b"));
  EXPECT_EQ(w.Find<IScore>(), nullptr);
}

TEST(WorldLookup, ASecondRegistrationKeepsTheFirstWithAWarning) {
  World w(Fixed());
  Board* first = w.CreateObject("first")->AddComponent<Board>();
  LogCapture log;
  Board* second = w.CreateObject("second")->AddComponent<Board>();
  EXPECT_EQ(w.Find<IScore>(), static_cast<IScore*>(first));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);  // one per type
  EXPECT_TRUE(log.Contains("IScore (second)"));

  // Unregistering what does not hold the entry does nothing; the holder's own call does.
  w.Unregister<IScore>(second);
  EXPECT_EQ(w.Find<IScore>(), static_cast<IScore*>(first));
  w.Unregister<IScore>(first);
  EXPECT_EQ(w.Find<IScore>(), nullptr);
  EXPECT_EQ(w.Find<Board>(), first);

  // A holder on its way out gives way at once to a new one.
  w.Destroy(&first->gameObject());
  log.Clear();
  w.Register<Board>(second);
  EXPECT_EQ(w.Find<Board>(), second);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  w.Frame();
  EXPECT_EQ(w.Find<Board>(), second) << "freeing the old holder must not drop the new one";
}

TEST(WorldLookup, EachWorldHasItsOwnSingleInstanceAndTheAliasFollowsTheCurrentWorld) {
  World outer(Fixed());
  Registry* a = outer.CreateObject("a")->AddComponent<Registry>();
  EXPECT_TRUE(a->claimed);
  EXPECT_EQ(Registry::_, a);
  {
    World inner(Fixed());
    EXPECT_FALSE(Registry::_) << "the inner World has none yet";
    Registry* b = inner.CreateObject("b")->AddComponent<Registry>();
    EXPECT_TRUE(b->claimed) << "the outer World's instance is not this World's";
    EXPECT_EQ(Registry::_, b);
    EXPECT_EQ(inner.Find<Registry>(), b);
    EXPECT_EQ(outer.Find<Registry>(), a);
    Registry* loser = inner.CreateObject("c")->AddComponent<Registry>();
    EXPECT_FALSE(loser->claimed);
    inner.Frame();
    EXPECT_EQ(inner.FindObject("c"), nullptr);
    EXPECT_EQ(Registry::_->gameObject().name(), "b");
  }
  EXPECT_EQ(Registry::_, a);
  outer.Destroy(&a->gameObject());
  outer.Frame();
  EXPECT_FALSE(Registry::_);
  Registry* next = outer.CreateObject("d")->AddComponent<Registry>();
  EXPECT_TRUE(next->claimed) << "the slot is free again once the holder is gone";
}
