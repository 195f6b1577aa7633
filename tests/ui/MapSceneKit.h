// MapSceneKit: the real map scene ("m_MissionSelect", as the game builds it) from a small map
// written in the test, over a save written into a temporary data folder, stepped at the fixed
// frame time of 1/60 s. Taps, swipes and keys go in through an input source of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MapScene.h"
#include "fight/LevelLookup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "progress/DataManager.h"
#include "progress/LevelNode.h"
#include "progress/MapData.h"
#include "progress/PlayerData.h"
#include "progress/SaveFile.h"
#include "progress/SaveTestKit.h"
#include "ui/MissionSelectMovement.h"
#include "ui/UI_LevelSelectManager.h"

namespace rr::test {

/// Input events handed to the World at its next frame.
class QueuedInput : public InputSource {
 public:
  std::vector<InputEvent> next;
  void Poll(double, std::vector<InputEvent>& out) override {
    out.insert(out.end(), next.begin(), next.end());
    next.clear();
  }
};

/// A save with `completed` levels done (each in 100 s) and `open` levels unlocked.
inline PlayerData SaveWith(std::vector<int32_t> completed, std::vector<int32_t> open = {}, int32_t last = 1) {
  PlayerData d;
  d.LoadDefaultSettings();
  for (int32_t id : completed) d.SetLevelTime(id, 100);
  for (int32_t id : open) d.UnlockLevel(id);
  d.SetLastLevelAttemptedIndex(last);
  d.language = "en";
  return d;
}

class MapSceneKit : public TempDataDir {
 protected:
  /// Builds the scene from `mapJson` over `save` and runs its first frames.
  void Start(const std::string& mapJson, const PlayerData& save, int frames = 3) {
    ASSERT_TRUE(SaveFile::WriteFile(SaveFile::Path(), save));
    _mapJson = mapJson;
    Build(frames);
  }
  /// The scene built again over the save the last one wrote when it ended (the next map start).
  void Restart(int frames = 3) {
    world.reset();
    Build(frames);
  }
  void Build(int frames) {
    std::vector<std::string> problems;
    auto map = MapData::Parse(_mapJson, "test_map.json", LevelLookup::Default(), problems);
    ASSERT_TRUE(map) << (problems.empty() ? "" : problems.back());
    world = std::make_unique<World>();
    world->SetInputSource(&input);
    BeforeBuild(*world);
    app::BuildMapScene(*world, *map);
    Run(frames);
  }
  /// What a test adds to the World before the scene (the services the executable makes first).
  virtual void BeforeBuild(World&) {}
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame();
  }
  void Seconds(float s) { Run(static_cast<int>(s * 60.0f + 0.5f)); }

  LevelNode* NodeOf(int32_t id) {
    GameObject* g = world->FindObject(LevelNode::NAME_PREFIX + std::to_string(id));
    return g ? g->GetComponent<LevelNode>() : nullptr;
  }
  MissionSelectMovement* cursor() { return world->FindObjectOfType<MissionSelectMovement>(); }
  UI_LevelSelectManager* screen() { return world->Find<UI_LevelSelectManager>(); }
  DataManager* data() { return world->Find<DataManager>(); }

  Vector2 ScreenOf(Vector3 p) {
    const Camera* cam = world->Service<Graphics>().mainCamera();
    const Vector3 s = cam->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  void Press(Vector2 at) { input.next.push_back({InputEvent::Kind::PointerDown, Key::Space, at}); }
  void Move(Vector2 at) { input.next.push_back({InputEvent::Kind::PointerMove, Key::Space, at}); }
  void Release(Vector2 at) { input.next.push_back({InputEvent::Kind::PointerUp, Key::Space, at}); }
  /// Press at `from`, move and release at `to` over three frames.
  void Drag(Vector2 from, Vector2 to) {
    Move(from);
    Press(from);
    Run(1);
    Move(to);
    Run(1);
    Release(to);
    Run(1);
  }
  void Tap(Vector3 worldPoint) { Drag(ScreenOf(worldPoint), ScreenOf(worldPoint)); }
  void Key(rr::Key k) {
    input.next.push_back({InputEvent::Kind::KeyDown, k, {}});
    Run(1);
    input.next.push_back({InputEvent::Kind::KeyUp, k, {}});
    Run(1);
  }

  std::string _mapJson;
  QueuedInput input;
  std::unique_ptr<World> world;
};

}  // namespace rr::test
