// Test helpers for the loader and the timeline: small stand-ins for the classes that moves
// spawn, registered under their real class names with test templates, a boss, and level files
// written to a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fight/FightInterfaces.h"
#include "fight/MoveRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace rr::test {

struct TestBoss : Component {};

struct TestComet : Component {
  Vector2 startPos, endPos;
  bool endOnPlayer = false;
  float size = 0, travelSpeed = 0, acceleration = 0;
  TestBoss* attachedEnemy = nullptr;
};
struct TestCurvedBall : Component {
  Vector2 startPosition, endPosition;
  float curvePercent = 0, curveStrength = 0, speed = 0, acceleration = 0;
  TestBoss* attachedEnemy = nullptr;
};
struct TestIdleCurvedBall : Component {
  Vector2 startPosition;
  float duration = 0;
  TestBoss* attachedEnemy = nullptr;  // the idle ball is not handed the boss
};
struct TestChangeShape : Component {
  int size = 0, numVertex = 0;
  float rotation = 0, time = 0;
  bool setNewCustomShape = false, isBezierCurve = false;
  std::vector<Vector2> customPoints{{9, 9}};  // authored shape
  bool isClosed = true;                       // authored
  Ref<TestBoss> attachedEnemy;
};
struct TestBossText : Component {
  std::string text;
  float activeTime = 0;
  TestBoss* attachedEnemy = nullptr;
};
struct TestOrbiterShield : Component {
  float minAngle = 0, maxAngle = 0, areaSize = 0, startAngle = 0, speed = 0, distanceFromBoss = 0;
  int hp = 0;
  TestBoss* attachedEnemy = nullptr;
};
struct TestMoveBoss : Component {
  Vector3 newPos;
  TestBoss* attachedEnemy = nullptr;  // MoveBoss is not handed the boss
};
struct TestWin : Component {
  TestBoss* attachedEnemy = nullptr;
};
struct TestClearAttacks : Component {};

/// A scene's HUD controller stand-in.
struct TestHud : Component, HudRootMarker {};
struct TestFightState : Component, FightStateSource {
  bool inactive = false;
  void OnCreate() override { RegisterAs<FightStateSource>(); }
  bool IsFightInactive() const override { return inactive; }
};
struct TestFirstTime : Component, FirstTimeSource {
  bool firstTime = false;
  void OnCreate() override { RegisterAs<FirstTimeSource>(); }
  bool GetFirstTime() const override { return firstTime; }
};

/// A test template holding C (on a child for the orbiters), at scale 2.
template <class C>
Template TestTemplate(const std::string& name, bool onChild = false) {
  return {name, [onChild](GameObject& root) {
            if (onChild) {
              root.world().CreateObject("Orbiter", &root)->AddComponent<C>();
            } else {
              root.AddComponent<C>();
            }
            root.transform().SetLocalScale({2, 2, 2});
          }};
}

/// Registers the stand-ins under their real class names (templates "test.<class>").
inline void RegisterTestMoves() {
  MoveRegistry::Register<"Comet", TestComet>(TestTemplate<TestComet>("test.Comet"));
  MoveRegistry::Register<"CurvedBall", TestCurvedBall>(TestTemplate<TestCurvedBall>("test.CurvedBall"));
  MoveRegistry::Register<"IdleCurvedBall", TestIdleCurvedBall>(TestTemplate<TestIdleCurvedBall>("test.IdleCurvedBall"));
  MoveRegistry::Register<"ChangeShape", TestChangeShape>(TestTemplate<TestChangeShape>("test.ChangeShape"));
  MoveRegistry::Register<"BossText", TestBossText>(TestTemplate<TestBossText>("test.BossText"));
  MoveRegistry::Register<"OrbiterShield", TestOrbiterShield>(TestTemplate<TestOrbiterShield>("test.OrbiterShield", true));
  MoveRegistry::Register<"MoveBoss", TestMoveBoss>(TestTemplate<TestMoveBoss>("test.MoveBoss"));
  MoveRegistry::Register<"Win", TestWin>(TestTemplate<TestWin>("test.Win"));
  MoveRegistry::Register<"ClearAttacks", TestClearAttacks>(TestTemplate<TestClearAttacks>("test.ClearAttacks"));
}

/// A temporary folder for level files, removed at the end of the test.
class LevelFiles {
 public:
  LevelFiles() {
    _dir = std::filesystem::temp_directory_path() /
           ("rimrider_fight_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
  }
  ~LevelFiles() { std::filesystem::remove_all(_dir); }
  /// Writes phase<n>.json with these moves (a JSON array text) and returns its path.
  std::string Phase(int n, const std::string& moves) {
    std::string path = (_dir / ("phase" + std::to_string(n) + ".json")).string();
    std::ofstream(path) << "{\"Moves\": " << moves << "}";
    return path;
  }
  std::string dir() const { return _dir.string(); }

 private:
  std::filesystem::path _dir;
};

}  // namespace rr::test
