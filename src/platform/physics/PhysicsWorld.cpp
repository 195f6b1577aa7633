#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <exception>

#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/base/Log.h"
#include "platform/physics/PolygonSplit.h"
#include "platform/physics/Rigidbody2D.h"

namespace rr {

static_assert(PhysicsWorld::kMaxPolygonCorners == b2_maxPolygonVertices, "polygon pieces must fit Box2D");

namespace {

// Shapes, corners and edges smaller than this (world units) take part in nothing: Box2D welds
// points closer than its linear slop and asserts on what is left.
constexpr float kMinSize = 2.0f * b2_linearSlop;
// Positions and sizes beyond this (world units) are refused: Box2D's bounding boxes would lose
// all precision.
constexpr float kMaxCoordinate = 1e6f;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 RR(const b2Vec2& v) { return {v.x, v.y}; }

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool InRange(Vector2 v) { return Finite(v) && std::fabs(v.x) <= kMaxCoordinate && std::fabs(v.y) <= kMaxCoordinate; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool LayerInMask(int layer, uint32_t mask) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

// Whether two colliders may touch at all (their shapes aside).
bool Touchable(const Collider2D& a, const Collider2D& b) {
  if (!a.isTrigger() && !b.isTrigger()) return false;
  const GameObject& ga = a.gameObject();
  const GameObject& gb = b.gameObject();
  if (&ga == &gb || ga.IsChildOf(gb) || gb.IsChildOf(ga)) return false;
  return Layers::LayersCollide(ga.layer(), gb.layer());
}

class Filter final : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return Touchable(*ColliderOf(a), *ColliderOf(b)); }
};

// Where a collider's object is: world position, rotation about z (degrees) and scale (x, y).
struct Pose {
  Vector2 position;
  float angle = 0.0f;
  Vector2 scale{1, 1};
  bool valid = false;
};

Pose ReadPose(const Transform& t) {
  Pose p;
  p.position = t.position();
  p.angle = t.eulerAngles().z;
  Vector3 s = t.lossyScale();
  p.scale = {s.x, s.y};
  p.valid = InRange(p.position) && std::isfinite(p.angle) && InRange(p.scale);
  return p;
}

// Welds neighbouring points closer than kMinSize (the closing pair too, for loops).
std::vector<b2Vec2> Welded(const std::vector<Vector2>& pts, bool loop) {
  std::vector<b2Vec2> out;
  out.reserve(pts.size());
  for (Vector2 v : pts)
    if (out.empty() || (v - RR(out.back())).magnitude() > kMinSize) out.push_back(B2(v));
  if (loop)
    while (out.size() > 1 && (RR(out.front()) - RR(out.back())).magnitude() <= kMinSize) out.pop_back();
  return out;
}

bool AllInRange(const std::vector<Vector2>& pts) {
  return std::all_of(pts.begin(), pts.end(), [](Vector2 v) { return InRange(v); });
}

// A convex piece Box2D accepts without tripping an assert: 3..8 corners, no two closer than
// kMinSize, and thick enough that Box2D's float hull cannot collapse it to a line. Thickness is
// twice the area over the widest span (the smallest height, for a triangle); it must clear
// kMinSize and the float error of the piece's spans and coordinates (kThicknessPrecision).
constexpr float kThicknessPrecision = 1e-4f;
bool PolygonFits(const std::vector<Vector2>& pts) {
  if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices) || !AllInRange(pts)) return false;
  float span = 0.0f, reach = 0.0f;
  for (size_t i = 0; i < pts.size(); ++i) {
    reach = std::max({reach, std::fabs(pts[i].x), std::fabs(pts[i].y)});
    for (size_t j = i + 1; j < pts.size(); ++j) {
      const float d = (pts[i] - pts[j]).magnitude();
      if (d < kMinSize) return false;
      span = std::max(span, d);
    }
  }
  const float thickness = 2.0f * std::fabs(PolygonSplit::SignedArea(pts)) / span;
  return thickness >= kMinSize && thickness >= kThicknessPrecision * (span + reach);
}

struct Record {
  Collider2D* collider = nullptr;  // nullptr: a free slot
  b2Body* body = nullptr;
  uint32_t id = 0;                 // order of joining; never reused
  Vector2 position;                // pose last given to the body
  float angle = 0.0f;
  Vector2 scale{1, 1};             // scale the fixtures were built for
  int layer = 0;                   // layer the contacts were filtered with
  bool built = false;              // fixtures exist for `scale`
  bool warned = false;             // a bad pose was reported
};

// A pair of touching colliders; A is the one that joined first.
struct Touch {
  uint64_t key = 0;  // idA << 32 | idB
  int slotA = -1, slotB = -1;
  uint32_t idA = 0, idB = 0;
  bool announced = true;  // its Start has begun to go out
};

enum class ContactKind { Start, Stay, End };

}  // namespace

// The step's new pairs, found as Box2D's broad phase finds them but for one crowd: the layer
// that ignores itself with the most proxies moved since the last step (the shots of a busy
// fight). Box2D queries its whole tree for every moved proxy, so each shot meets every shot
// near it, only for the filter to refuse the pair. A moved proxy of the crowd is paired here
// with the proxies of the other layers alone, tested on the same fat boxes; every other moved
// proxy queries the tree as Box2D does. The pairs left out are refused by their layers, whose
// change always moves the proxy again (RefilterRecord); a pair found twice is made once. So
// the same contacts come into being in the same step, only listed in another order, which
// the contact list's use never sees (its pairs are sorted).
class CrowdPairing {
 public:
  explicit CrowdPairing(b2ContactManager& contacts) : _contacts(contacts) {}

  // Called from the broad phase's pair update with its tree and move buffer.
  void Begin(const b2DynamicTree& tree, const int32* moved, int32 count);
  bool InCrowd(int32 proxyId) const { return _crowd >= 0 && LayerOf(*_tree, proxyId) == _crowd; }
  // Pairs a moved crowd proxy with every other-layer proxy whose fat box overlaps its own.
  void PairWithOthers(int32 proxyId);
  void AddPair(void* a, void* b) { _contacts.AddPair(a, b); }
  bool Paired(int32 crowdProxy, int32 otherProxy) const;
  // The pairs found for the crowd, sent after Box2D's own.
  void SendPairs();
  // For the whole-tree walk that lists the other layers' proxies.
  bool QueryCallback(int32 proxyId);

 private:
  static constexpr int32 kCrowdAtLeast = 32;  // moved proxies: fewer go through Box2D's way
  static int LayerOf(const b2DynamicTree& tree, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(tree.GetUserData(proxyId));
    return ColliderOf(proxy->fixture)->gameObject().layer();
  }
  struct Other {
    int32 proxyId;
    b2AABB box;
  };
  b2ContactManager& _contacts;
  const b2DynamicTree* _tree = nullptr;
  int _crowd = -1;
  std::array<int32, 32> _movedByLayer{};
  std::vector<Other> _others;
  std::vector<b2Pair> _pairs;
};

void CrowdPairing::Begin(const b2DynamicTree& tree, const int32* moved, int32 count) {
  _tree = &tree;
  _crowd = -1;
  _others.clear();
  _pairs.clear();
  _movedByLayer.fill(0);
  for (int32 i = 0; i < count; ++i) {
    if (moved[i] == b2BroadPhase::e_nullProxy) continue;
    const int layer = LayerOf(tree, moved[i]);
    if (layer >= 0 && layer < 32 && !Layers::LayersCollide(layer, layer)) ++_movedByLayer[static_cast<size_t>(layer)];
  }
  int32 most = kCrowdAtLeast - 1;
  for (int layer = 0; layer < 32; ++layer)
    if (_movedByLayer[static_cast<size_t>(layer)] > most) {
      most = _movedByLayer[static_cast<size_t>(layer)];
      _crowd = layer;
    }
  if (_crowd < 0) return;
  b2AABB everywhere;
  everywhere.lowerBound = b2Vec2(-b2_maxFloat, -b2_maxFloat);
  everywhere.upperBound = b2Vec2(b2_maxFloat, b2_maxFloat);
  tree.Query(this, everywhere);
}

bool CrowdPairing::QueryCallback(int32 proxyId) {
  if (LayerOf(*_tree, proxyId) != _crowd) _others.push_back({proxyId, _tree->GetFatAABB(proxyId)});
  return true;
}

void CrowdPairing::PairWithOthers(int32 proxyId) {
  const b2AABB& box = _tree->GetFatAABB(proxyId);
  for (const Other& o : _others)
    if (b2TestOverlap(box, o.box) && !Paired(proxyId, o.proxyId))
      _pairs.push_back({std::min(proxyId, o.proxyId), std::max(proxyId, o.proxyId)});
}

// Whether the two proxies' fixtures already have their contact, looked up from the crowd's
// side: Box2D's AddPair looks through the second body's contacts, which for a long
// outline are a contact with each shot along it.
bool CrowdPairing::Paired(int32 crowdProxy, int32 otherProxy) const {
  const auto* a = static_cast<const b2FixtureProxy*>(_tree->GetUserData(crowdProxy));
  const auto* b = static_cast<const b2FixtureProxy*>(_tree->GetUserData(otherProxy));
  const b2Body* other = b->fixture->GetBody();
  for (const b2ContactEdge* e = a->fixture->GetBody()->GetContactList(); e; e = e->next) {
    if (e->other != other) continue;
    const b2Contact* c = e->contact;
    if (c->GetFixtureA() == a->fixture && c->GetChildIndexA() == a->childIndex && c->GetFixtureB() == b->fixture &&
        c->GetChildIndexB() == b->childIndex)
      return true;
    if (c->GetFixtureA() == b->fixture && c->GetChildIndexA() == b->childIndex && c->GetFixtureB() == a->fixture &&
        c->GetChildIndexB() == a->childIndex)
      return true;
  }
  return false;
}

void CrowdPairing::SendPairs() {
  for (const b2Pair& p : _pairs) _contacts.AddPair(_tree->GetUserData(p.proxyIdA), _tree->GetUserData(p.proxyIdB));
}

}  // namespace rr

// Box2D's own pair update, with the moved proxies of the crowd paired by rr::CrowdPairing (a
// specialization of the broad phase's member template, so it keeps Box2D's move buffer and
// pair buffer exactly as Box2D's loop does).
template <>
void b2BroadPhase::UpdatePairs<rr::CrowdPairing>(rr::CrowdPairing* pairing) {
  pairing->Begin(m_tree, m_moveBuffer, m_moveCount);
  m_pairCount = 0;
  for (int32 i = 0; i < m_moveCount; ++i) {
    m_queryProxyId = m_moveBuffer[i];
    if (m_queryProxyId == e_nullProxy) continue;
    if (pairing->InCrowd(m_queryProxyId)) pairing->PairWithOthers(m_queryProxyId);
    else m_tree.Query(this, m_tree.GetFatAABB(m_queryProxyId));
  }
  for (int32 i = 0; i < m_pairCount; ++i)
    pairing->AddPair(m_tree.GetUserData(m_pairBuffer[i].proxyIdA), m_tree.GetUserData(m_pairBuffer[i].proxyIdB));
  pairing->SendPairs();
  for (int32 i = 0; i < m_moveCount; ++i)
    if (m_moveBuffer[i] != e_nullProxy) m_tree.ClearMoved(m_moveBuffer[i]);
  m_moveCount = 0;
}

namespace rr {

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0.0f, 0.0f)};
  Filter filter;
  CrowdPairing pairing{const_cast<b2ContactManager&>(world.GetContactManager())};
  std::vector<Record> records;
  std::vector<int> freeRecords;
  size_t colliders = 0;
  std::vector<Rigidbody2D*> bodies;  // nullptr: a free slot
  std::vector<int> freeBodies;
  size_t bodyCount = 0;
  uint32_t nextId = 1;
  uint32_t matrixVersion = 0;
  std::vector<Touch> touching;  // after the last step, by key
  std::vector<Touch> found;     // scratch for the step
  struct Event {
    ContactKind kind;
    Touch touch;
  };
  std::vector<Event> events;
  std::vector<ShapePiece> pieces;  // scratch for shape building
  // The Start going out now, so that a pair ended by its own Start hook ends only for the
  // objects that have begun to hear the Start.
  uint64_t startingKey = 0;
  int startingSides = 0;  // 0: none in flight, 1: A's object hears it, 2: B's object too

  Impl() {
    // CrowdPairing keeps the broad phase's buffers as this version's pair update does.
    assert(b2_version.major == 2 && b2_version.minor == 4 && "CrowdPairing follows Box2D 2.4's pair update");
    world.SetContactFilter(&filter);
    world.SetAllowSleeping(false);
    matrixVersion = Layers::CollisionMatrixVersion();
  }

  Collider2D* Live(int slot, uint32_t id) const {
    if (slot < 0 || static_cast<size_t>(slot) >= records.size()) return nullptr;
    const Record& r = records[static_cast<size_t>(slot)];
    return r.id == id ? r.collider : nullptr;
  }

  void DestroyFixtures(Record& r) {
    while (b2Fixture* f = r.body->GetFixtureList()) r.body->DestroyFixture(f);
    r.built = false;
  }

  void AddFixture(Record& r, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(r.collider);
    r.body->CreateFixture(&def);
  }

  // Rebuilds the fixtures of a record for its current scale, leaving out every piece that
  // Box2D would refuse.
  void BuildFixtures(Record& r) {
    DestroyFixtures(r);
    pieces.clear();
    r.collider->BuildPieces(r.scale, pieces);
    for (const ShapePiece& p : pieces) {
      switch (p.kind) {
        case ShapePiece::Kind::Circle: {
          if (!(p.radius >= kMinSize) || p.radius > kMaxCoordinate || !InRange(p.center)) break;
          b2CircleShape s;
          s.m_p = B2(p.center);
          s.m_radius = p.radius;
          AddFixture(r, s);
          break;
        }
        case ShapePiece::Kind::Polygon: {
          if (!PolygonFits(p.points)) break;
          std::vector<b2Vec2> v;
          for (Vector2 q : p.points) v.push_back(B2(q));
          b2PolygonShape s;
          s.Set(v.data(), static_cast<int32>(v.size()));
          AddFixture(r, s);
          break;
        }
        case ShapePiece::Kind::Chain:
        case ShapePiece::Kind::Loop: {
          if (!AllInRange(p.points)) break;
          bool loop = p.kind == ShapePiece::Kind::Loop;
          std::vector<b2Vec2> v = Welded(p.points, loop);
          if (loop && v.size() < 3) loop = false;  // collapsed to a segment
          if (v.size() < 2) break;
          b2ChainShape s;
          if (loop) {
            // Clockwise in y-up coordinates: Box2D's one-sided edges then face the inside.
            std::vector<Vector2> w;
            for (const b2Vec2& q : v) w.push_back(RR(q));
            if (PolygonSplit::SignedArea(w) > 0.0f) std::reverse(v.begin(), v.end());
            s.CreateLoop(v.data(), static_cast<int32>(v.size()));
          } else {
            b2Vec2 prev = v[0] + (v[0] - v[1]);
            b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
            s.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
          }
          AddFixture(r, s);
          break;
        }
      }
    }
    r.built = true;
  }

  // Contacts of this body are filtered again at the next step, and new pairs are looked for.
  void RefilterRecord(Record& r) {
    for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());
  }

  // Puts a record where its object is now.
  void Sync(Record& r) {
    Collider2D& c = *r.collider;
    const GameObject& g = c.gameObject();
    Pose p = ReadPose(g.transform());
    if (!p.valid) {
      if (!r.warned)
        Log::Warning("Collider2D on " + g.name() +
                     ": the object's position, rotation or scale is out of range; the collider stays where it was");
      r.warned = true;
      return;
    }
    r.warned = false;
    if (!r.built || p.scale != r.scale) {
      r.scale = p.scale;
      BuildFixtures(r);
    }
    if (p.position != r.position || p.angle != r.angle) {
      r.position = p.position;
      r.angle = p.angle;
      r.body->SetTransform(B2(p.position), p.angle * Mathf::kDeg2Rad);
    }
    if (g.layer() != r.layer) {
      r.layer = g.layer();
      RefilterRecord(r);
    }
  }

  void SyncAll() {
    const uint32_t version = Layers::CollisionMatrixVersion();
    const bool refilter = version != matrixVersion;
    matrixVersion = version;
    for (Record& r : records) {
      if (!r.collider) continue;
      Sync(r);
      if (refilter) RefilterRecord(r);
    }
  }

  // Sends one contact hook to the active components of `self`'s object. False when the pair
  // fell apart meanwhile (one of them left), so the caller stops.
  bool Deliver(ContactKind kind, Collider2D& self, Collider2D& other, const Touch* check) {
    const auto& comps = self.gameObject().components();
    const size_t n = comps.size();  // components added by a hook wait for the next step
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
      if (check && (!Live(check->slotA, check->idA) || !Live(check->slotB, check->idB))) return false;
      Component* comp = comps[i].get();
      if (!comp->isActiveAndEnabled()) continue;
      switch (kind) {
        case ContactKind::Start: Guarded([&] { comp->OnContactStart(other); }); break;
        case ContactKind::Stay: Guarded([&] { comp->OnContactStay(other); }); break;
        case ContactKind::End: Guarded([&] { comp->OnContactEnd(other); }); break;
      }
    }
    return true;
  }

  void Dispatch(const Event& e) {
    Collider2D* a = Live(e.touch.slotA, e.touch.idA);
    Collider2D* b = Live(e.touch.slotB, e.touch.idB);
    if (!a || !b) return;  // one of them left during this dispatch; its end went out then
    const bool start = e.kind == ContactKind::Start;
    const uint64_t outerKey = startingKey;  // a hook may run a nested step's worth of hooks
    const int outerSides = startingSides;
    if (start) {
      startingKey = e.touch.key;
      startingSides = 1;
      auto it = std::lower_bound(touching.begin(), touching.end(), e.touch.key,
                                 [](const Touch& t, uint64_t key) { return t.key < key; });
      if (it != touching.end() && it->key == e.touch.key) it->announced = true;
    }
    if (Deliver(e.kind, *a, *b, &e.touch)) {
      a = Live(e.touch.slotA, e.touch.idA);
      b = Live(e.touch.slotB, e.touch.idB);
      if (start) startingSides = 2;
      if (a && b) Deliver(e.kind, *b, *a, &e.touch);
    }
    if (start) {
      startingKey = outerKey;
      startingSides = outerSides;
    }
  }

  // Contacts and the Box2D step. Our bodies never move by themselves (their objects place them,
  // their velocities stay zero) and every fixture is a sensor, so of b2World::Step only the
  // contact update tells anything: the pairs that the moves since the last step brought
  // together, then each pair's touching test, which also drops the pairs drawn apart. The
  // rest of Step (an island per body, each integrated to the place it already has and timed
  // with several clock reads, the fixtures synchronized again, the time of impact of every
  // pair, all skipped for sensors) was most of a busy fight's step and changes nothing. The
  // contact manager is Box2D's own; b2World lends it out read-only, the world itself is ours.
  void UpdateContacts() {
    auto& contacts = const_cast<b2ContactManager&>(world.GetContactManager());
    contacts.m_broadPhase.UpdatePairs(&pairing);
    contacts.Collide();

    // Touching collider pairs; a pair may touch through several fixtures or chain edges.
    found.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching()) continue;
      Collider2D* ca = ColliderOf(c->GetFixtureA());
      Collider2D* cb = ColliderOf(c->GetFixtureB());
      Touch t;
      t.slotA = ca->_slot;
      t.slotB = cb->_slot;
      t.idA = records[static_cast<size_t>(t.slotA)].id;
      t.idB = records[static_cast<size_t>(t.slotB)].id;
      if (t.idA > t.idB) {
        std::swap(t.slotA, t.slotB);
        std::swap(t.idA, t.idB);
      }
      t.key = (static_cast<uint64_t>(t.idA) << 32) | t.idB;
      found.push_back(t);
    }
    std::sort(found.begin(), found.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    found.erase(std::unique(found.begin(), found.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                found.end());

    // Compare with the previous step: starts, then stays, then ends.
    events.clear();
    auto merge = [&](ContactKind want) {
      size_t i = 0, j = 0;
      while (i < touching.size() || j < found.size()) {
        if (j == found.size() || (i < touching.size() && touching[i].key < found[j].key)) {
          if (want == ContactKind::End) events.push_back({ContactKind::End, touching[i]});
          ++i;
        } else if (i == touching.size() || found[j].key < touching[i].key) {
          if (want == ContactKind::Start) {
            found[j].announced = false;
            events.push_back({ContactKind::Start, found[j]});
          }
          ++j;
        } else {
          if (want == ContactKind::Stay) events.push_back({ContactKind::Stay, found[j]});
          ++i;
          ++j;
        }
      }
    };
    merge(ContactKind::Start);
    merge(ContactKind::Stay);
    merge(ContactKind::End);
    touching.swap(found);

    // Hooks may add, remove and reshape colliders: events are checked as they go out.
    std::vector<Event> batch;
    batch.swap(events);
    for (const Event& e : batch) Dispatch(e);
    batch.clear();
    if (events.empty()) events.swap(batch);  // keep the storage
  }
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

size_t PhysicsWorld::colliderCount() const { return _impl->colliders; }
size_t PhysicsWorld::bodyCount() const { return _impl->bodyCount; }
size_t PhysicsWorld::contactCount() const { return _impl->touching.size(); }

void PhysicsWorld::Add(Collider2D& c) {
  if (c._slot >= 0) return;
  Impl& m = *_impl;
  int slot;
  if (!m.freeRecords.empty()) {
    slot = m.freeRecords.back();
    m.freeRecords.pop_back();
  } else {
    slot = static_cast<int>(m.records.size());
    m.records.emplace_back();
  }
  Record& r = m.records[static_cast<size_t>(slot)];
  r = Record{};
  r.collider = &c;
  r.id = m.nextId++;
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.allowSleep = false;
  def.gravityScale = 0.0f;
  r.body = m.world.CreateBody(&def);
  r.layer = c.gameObject().layer();
  c._slot = slot;
  ++m.colliders;
  m.Sync(r);
}

void PhysicsWorld::Remove(Collider2D& c) {
  if (c._slot < 0) return;
  Impl& m = *_impl;
  const int slot = c._slot;
  Record& r = m.records[static_cast<size_t>(slot)];
  const uint32_t id = r.id;
  m.world.DestroyBody(r.body);
  r = Record{};
  m.freeRecords.push_back(slot);
  c._slot = -1;
  --m.colliders;

  // Its contacts end now, while both colliders still exist.
  std::vector<Touch> ended;
  auto involved = [&](const Touch& t) { return t.idA == id || t.idB == id; };
  for (const Touch& t : m.touching)
    if (involved(t)) ended.push_back(t);
  if (ended.empty()) return;
  m.touching.erase(std::remove_if(m.touching.begin(), m.touching.end(), involved), m.touching.end());
  // Objects on their way out (destroyed this frame) hear nothing more, nor do objects that
  // have not yet heard the pair's Start (a collider leaving from a contact hook).
  for (const Touch& t : ended) {
    const bool cIsA = t.idA == id;
    Collider2D* other = cIsA ? m.Live(t.slotB, t.idB) : m.Live(t.slotA, t.idA);
    if (!other) continue;  // the other left too, and told this one then
    if (!t.announced) continue;  // its Start is still waiting in this step's batch
    const bool starting = m.startingSides > 0 && m.startingKey == t.key;
    const bool heardA = !starting || m.startingSides >= 1;
    const bool heardB = !starting || m.startingSides >= 2;
    if ((cIsA ? heardA : heardB) && !c.gameObject().destroyPending()) m.Deliver(ContactKind::End, c, *other, nullptr);
    if ((cIsA ? heardB : heardA) && !other->gameObject().destroyPending())
      m.Deliver(ContactKind::End, *other, c, nullptr);
  }
}

void PhysicsWorld::Reshape(Collider2D& c) {
  if (c._slot < 0) return;
  Record& r = _impl->records[static_cast<size_t>(c._slot)];
  _impl->BuildFixtures(r);
}

void PhysicsWorld::Refilter(Collider2D& c) {
  if (c._slot < 0) return;
  _impl->RefilterRecord(_impl->records[static_cast<size_t>(c._slot)]);
}

bool PhysicsWorld::ColliderContains(const Collider2D& c, Vector2 point) const {
  if (c._slot < 0 || !Finite(point)) return false;
  const Record& r = _impl->records[static_cast<size_t>(c._slot)];
  for (const b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext())
    if (f->TestPoint(B2(point))) return true;
  return false;
}

void PhysicsWorld::Add(Rigidbody2D& b) {
  if (b._slot >= 0) return;
  Impl& m = *_impl;
  int slot;
  if (!m.freeBodies.empty()) {
    slot = m.freeBodies.back();
    m.freeBodies.pop_back();
    m.bodies[static_cast<size_t>(slot)] = &b;
  } else {
    slot = static_cast<int>(m.bodies.size());
    m.bodies.push_back(&b);
  }
  b._slot = slot;
  ++m.bodyCount;
}

void PhysicsWorld::Remove(Rigidbody2D& b) {
  if (b._slot < 0) return;
  _impl->bodies[static_cast<size_t>(b._slot)] = nullptr;
  _impl->freeBodies.push_back(b._slot);
  b._slot = -1;
  --_impl->bodyCount;
}

void PhysicsWorld::SyncTransforms() { _impl->SyncAll(); }

void PhysicsWorld::OnFixedStep(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  Impl& m = *_impl;
  // 1. bodies
  for (Rigidbody2D* b : m.bodies) {
    if (!b) continue;
    const Vector2 v = b->velocity;
    const float w = b->angularVelocity;
    Transform& t = b->transform();
    if ((v.x != 0.0f || v.y != 0.0f) && Finite(v)) t.SetPosition(t.position() + Vector3(v.x * dt, v.y * dt, 0.0f));
    if (w != 0.0f && std::isfinite(w)) t.Rotate({0.0f, 0.0f, w * dt});
  }
  // 2. sync
  m.SyncAll();
  // 3. contacts, 4. their events
  m.UpdateContacts();
}

void PhysicsWorld::OnObjectFreed(GameObject& obj) {
  // Colliders leave when their object is deactivated, before it is freed; this only guards
  // against a record outliving its collider.
  Impl& m = *_impl;
  if (m.colliders == 0) return;
  std::vector<Collider2D*> left;  // Remove runs hooks, which may add records
  for (const Record& r : m.records)
    if (r.collider && &r.collider->gameObject() == &obj) left.push_back(r.collider);
  for (Collider2D* c : left) Remove(*c);
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
  RaycastHit2D hit;
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
    Log::Warning("Raycast: origin, direction and distance must be numbers");
    return hit;
  }
  // Scaled by the larger component first, so that huge and tiny directions normalise alike.
  const float big = std::max(std::fabs(direction.x), std::fabs(direction.y));
  if (!(big > 0.0f) || !(distance > 0.0f) || !InRange(origin)) return hit;
  const Vector2 dir = (direction / big).normalized();
  const float reach = std::min(distance, kMaxRayLength);
  const Vector2 end = origin + dir * reach;
  // Box2D asserts on a ray of no length (and cannot aim one shorter than its epsilon); a ray
  // below float precision at its origin is one.
  if (!((B2(end) - B2(origin)).LengthSquared() > b2_epsilon * b2_epsilon)) return hit;

  struct Callback final : b2RayCastCallback {
    uint32_t mask = 0;
    RaycastHit2D hit;
    float best = 2.0f;
    uint32_t bestId = 0;
    const Impl* impl = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = ColliderOf(f);
      if (!LayerInMask(c->gameObject().layer(), mask)) return -1.0f;  // look past it
      const uint32_t id = impl->records[static_cast<size_t>(c->_slot)].id;
      // Ties go to the collider that joined first, whatever order the tree reports them in.
      if (fraction < best || (fraction == best && id < bestId)) {
        best = fraction;
        bestId = id;
        hit.collider = c;
        hit.point = RR(point);
        hit.normal = RR(normal);
      }
      return fraction;
    }
  } cb;
  cb.mask = layerMask;
  cb.impl = _impl.get();
  _impl->world.RayCast(&cb, B2(origin), B2(end));
  if (cb.hit.collider) cb.hit.distance = cb.best * reach;
  return cb.hit;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask) {
  if (!InRange(point)) return nullptr;
  struct Callback final : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask = 0;
    Collider2D* best = nullptr;
    uint32_t bestId = 0;
    const Impl* impl = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!LayerInMask(c->gameObject().layer(), mask) || !f->TestPoint(p)) return true;
      const uint32_t id = impl->records[static_cast<size_t>(c->_slot)].id;
      if (!best || id < bestId) {
        best = c;
        bestId = id;
      }
      return true;
    }
  } cb;
  cb.p = B2(point);
  cb.mask = layerMask;
  cb.impl = _impl.get();
  b2AABB box;
  box.lowerBound = cb.p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = cb.p + b2Vec2(b2_linearSlop, b2_linearSlop);
  _impl->world.QueryAABB(&cb, box);
  return cb.best;
}

namespace Physics2D {
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
  if (!World::HasCurrent()) return {};
  PhysicsWorld* p = World::Current().Find<PhysicsWorld>();
  return p ? p->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}
Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask) {
  if (!World::HasCurrent()) return nullptr;
  PhysicsWorld* p = World::Current().Find<PhysicsWorld>();
  return p ? p->OverlapPoint(point, layerMask) : nullptr;
}
}  // namespace Physics2D

}  // namespace rr
