// Col_Effects: the scene's collector of loose effects (one per scene; a second destroys itself).
// Add re-parents an effect under the collector's object, so detached pieces such as bullet
// shadows stay together and go with the scene. Col_Add is the component that hands its own
// object to the collector at its first frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace rr {

class GameObject;

class Col_Effects : public SingleInstance<Col_Effects> {
 public:
  static constexpr const char* NO_INSTANCE = "Instance is empty for some reason!!";

  void OnCreate() override { ClaimInstance(); }
  /// Re-parents `child` under the collector, keeping its world placement.
  void Add(GameObject* child);
  /// The collector of `world`, or the error NO_INSTANCE and nothing changed.
  static void AddTo(World& world, GameObject* child);
};

class Col_Add : public Component {
 public:
  enum class Kind { effects = 0 };
  Kind kind = Kind::effects;
  void OnStart() override;
};

}  // namespace rr
