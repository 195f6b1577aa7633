// Fuzzes the shapes, placements and ray casts handed to the physics world: any bytes become
// polygon and edge points, sizes, scales, positions, velocities and rays (NaN and infinities
// included). Box2D keeps its asserts in Debian's build, so anything it would refuse aborts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/World.h"

using namespace rr;

namespace {
constexpr size_t kMaxPoints = 48;  // keeps one input fast

// Hands out the input in order and gives zeros once it runs out, so even an empty input builds the
// whole scene.
struct Reader {
  const uint8_t* data;
  size_t size, at = 0;
  float Float() {
    float f = 0.0f;
    if (at + 4 <= size) std::memcpy(&f, data + at, 4);
    // Moves on even when fewer than four bytes are left, which drops the tail: with size 6 and at
    // 4, this returns 0, at becomes 8 and Byte gives 0 from then on.
    at += 4;
    return f;
  }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  Vector2 Vec() {
    float x = Float();
    return {x, Float()};
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  WorldOptions o;
  o.fixedFrameTime = 0.02f;
  World w(o);
  const uint8_t flags = in.Byte();
  // Gives 0 to 47 points; a byte of 50 gives 2.
  const size_t count = in.Byte() % kMaxPoints;
  std::vector<Vector2> pts;
  for (size_t i = 0; i < count; ++i) pts.push_back(in.Vec());
  // Repeats the first point to close the edge line; the polygon gets the same list.
  if (flags & 1 && !pts.empty()) pts.push_back(pts.front());

  GameObject* a = w.CreateObject("a");
  a->transform().SetPosition(in.Vec());
  a->transform().SetLocalEulerAngles({0, 0, in.Float()});
  // Braced lists evaluate left to right, so the same bytes always fill the same fields.
  a->transform().SetLocalScale({in.Float(), in.Float(), 1});
  a->SetLayer(in.Byte() % 40);
  auto* poly = a->AddComponent<PolygonCollider2D>();
  poly->SetPoints(pts);
  poly->SetOffset(in.Vec());
  poly->SetTrigger(flags & 2);
  // As a child of a, b is also affected by the parent's placement and scale.
  GameObject* b = w.CreateObject("b", flags & 4 ? a : nullptr);
  b->transform().SetLocalScale({in.Float(), in.Float(), 1});
  auto* edge = b->AddComponent<EdgeCollider2D>();
  edge->SetPoints(pts);
  edge->SetTrigger(flags & 8);
  auto* box = b->AddComponent<BoxCollider2D>();
  box->SetSize(in.Vec());
  auto* circle = a->AddComponent<CircleCollider2D>();
  circle->SetRadius(in.Float());
  circle->SetTrigger(true);
  auto* body = b->AddComponent<Rigidbody2D>();
  body->velocity = in.Vec();
  body->angularVelocity = in.Float();

  w.Frame();
  w.Frame();
  // Rescales after two frames have run, so the change meets colliders already in the world, not
  // just new ones.
  a->transform().SetLocalScale({in.Float(), in.Float(), 1});
  if (flags & 16) circle->SetEnabled(false);
  w.Frame();
  PhysicsWorld& p = w.Service<PhysicsWorld>();
  Vector2 origin = in.Vec(), dir = in.Vec();
  // Query results are ignored, since only an abort or a crash counts as a failure here.
  p.Raycast(origin, dir, in.Float(), Layers::kAll);
  p.OverlapPoint(in.Vec());
  // Comes before the last frame so that a frame still runs after the destroy request.
  if (flags & 32) Destroy(a);
  w.Frame();
  return 0;
}
