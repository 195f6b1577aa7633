// ParticleBurst: a simple particle effect: a burst of small shapes thrown out from the
// object, each living `lifetime` seconds of scaled time, slowing by drag, pulled by gravity,
// shrinking and fading from the start values to the end values. Particles live in world space
// (they stay where they were thrown when the object moves). Directions and speeds come from
// the game's seeded random generator, so a seeded run replays the same burst.
#pragma once

#include <vector>

#include "platform/draw/Palette.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/Shape.h"

namespace rr {

class ParticleBurst : public Renderer {
 public:
  int count = 16;                       // particles per burst
  float lifetime = 0.6f;                // seconds
  float speedMin = 2.0f, speedMax = 6.0f;  // world units per second
  float direction = 90.0f;              // centre of the spread (degrees, ccw from +x)
  float spread = 360.0f;                // full angle of the spread (degrees)
  float drag = 0.0f;                    // fraction of the speed lost per second
  Vector2 gravity{0, 0};                // world units per second²
  float startSize = 0.3f, endSize = 0.0f;  // world units (scale of `shape`)
  float spin = 0.0f;                    // largest turn rate (degrees per second, either way)
  Color startColor = KeyColor(KeyGrey::Slot5), endColor = KeyColor(KeyGrey::Slot5, 0.0f);
  Shape shape = Shape::Square(1);
  bool playOnStart = true;              // burst in the first frame
  bool destroyWhenDone = false;         // destroy the object once every particle has died

  /// Throws `count` particles from the object's position.
  void Burst() { Emit(count); }
  void Emit(int n);
  int aliveCount() const { return static_cast<int>(_particles.size()); }

  Bounds2 bounds() const override;
  void Draw(DrawContext& ctx) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  struct Particle {
    Vector2 position, velocity;
    float age = 0, angle = 0, spin = 0;
  };
  std::vector<Particle> _particles;
  bool _emitted = false;
  CachedMesh _mesh;
  std::vector<DrawVertex> _scratch;
  std::vector<uint32_t> _indices;
};

}  // namespace rr
