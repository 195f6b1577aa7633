#include "app/DemoScene.h"

#include "app/DemoInterface.h"
#include "app/Spin.h"

#include <cmath>

#include "platform/draw/Camera.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/Palette.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/draw/SpriteMask.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/core/World.h"
#include "presentation/GameGreys.h"

namespace rr::app {

namespace {
// The view: 2× zoom, so 32 pixels per unit and a 40 × 22.5 unit screen at 1280 × 720.
constexpr float kDemoZoom = 2.0f;

// The demo palette: each key grey gets a colour that cannot be mistaken for a grey.
Palette DemoPalette() {
  return Palette::FromColors({Color::FromHex(0x14182B),    // background: night blue
                              Color::FromHex(0x3FD0E0),    // player: cyan
                              Color::FromHex(0x6A5ACD),    // outline: slate violet
                              Color::FromHex(0xE8445A),    // enemy: red
                              Color::FromHex(0xF2E6C8),    // UI: cream
                              Color::FromHex(0xFFC93C)});  // extra: amber
}

// Moves its object round a circle (the trail follows it).
class Orbit : public Component {
 public:
  Vector2 centre;
  float radius = 3.0f;
  float degreesPerSecond = 240.0f;
  float angle = 0.0f;
  void OnUpdate() override {
    angle += degreesPerSecond * Time::deltaTime();
    transform().SetPosition(Vector3(centre + Vector2{radius, 0}.Rotated(angle)));
  }
};

// Throws a new burst every `interval` seconds.
class Rebursts : public Component {
 public:
  float interval = 0.75f;
  void OnStart() override { StartRoutine(Loop()); }
  Routine Loop() {
    for (;;) {
      co_await WaitSeconds(interval);
      if (auto* p = gameObject().GetComponent<ParticleBurst>()) p->Burst();
    }
  }
};

SpriteRenderer* AddShape(World& w, const char* name, GameObject* parent, Vector2 at, Shape shape, KeyGrey grey,
                         int order = 0) {
  GameObject* g = w.CreateObject(name, parent);
  g->transform().SetLocalPosition(Vector3(at));
  auto* s = g->AddComponent<SpriteRenderer>();
  s->shape = std::move(shape);
  s->color = KeyColor(grey);
  s->sortingOrder = order;
  return s;
}
}  // namespace

void BuildDemoScene(World& w) {
  w.Service<PaletteState>().current = DemoPalette();

  GameObject* rig = w.CreateObject("Camera Rig");
  rig->transform().SetPosition({0, 0, -100});
  GameObject* camObj = w.CreateObject("Main Camera", rig);
  camObj->AddComponent<Camera>()->SetZoom(kDemoZoom);

  // ---- Six key greys, one shape kind each, along the bottom ---------------------------------
  GameObject* greys = w.CreateObject("Key Greys");
  // The background grey is drawn on a UI-grey plate, or it would not be seen.
  AddShape(w, "Plate", greys, {-15, -7}, Shape::RoundedBox(4.2f, 4.2f, 0.8f), GameGreys::UI, 0);
  AddShape(w, "Background Circle", greys, {-15, -7}, Shape::Circle(1.5f), GameGreys::Background, 1);
  AddShape(w, "Player Hexagon", greys, {-9, -7}, Shape::RegularPolygon(6, 1.8f), GameGreys::Player);
  AddShape(w, "Outline Ring", greys, {-3, -7}, Shape::Ring(1.8f, 1.1f), GameGreys::Outline);
  AddShape(w, "Enemy Triangle", greys, {3, -7}, Shape::RegularPolygon(3, 2.0f), GameGreys::Enemy);
  AddShape(w, "UI Rounded Box", greys, {9, -7}, Shape::RoundedBox(3.4f, 2.6f, 0.7f), GameGreys::UI);
  std::vector<Vector2> star;
  for (int i = 0; i < 10; ++i) star.push_back(Vector2{0, i % 2 ? 0.8f : 1.9f}.Rotated(36.0f * static_cast<float>(i)));
  AddShape(w, "Extra Star", greys, {15, -7}, Shape::Polygon(star), GameGreys::Extra)
      ->gameObject().AddComponent<Spin>();

  // ---- More shapes: wedge, outlines, a translucent square ------------------------------------
  GameObject* more = w.CreateObject("More Shapes");
  AddShape(w, "Wedge", more, {-15, 0}, Shape::Wedge(2.2f, 20, 280), GameGreys::Extra);
  AddShape(w, "Square Outline", more, {-9, 0}, Shape::Square(3.2f).Outline(0.3f), GameGreys::Player)
      ->gameObject().AddComponent<Spin>()->degreesPerSecond = -30;
  AddShape(w, "Arc Band", more, {-9, 0}, Shape::Wedge(1.2f, 0, 200, 0.7f), GameGreys::Enemy);

  // ---- Sorting layers: a Background square under a Default one under a Highlighter one -------
  // Created front to back, so only the layers put them in the right order.
  GameObject* layers = w.CreateObject("Layers");
  auto* front = AddShape(w, "Highlighter Square", layers, {-1.6f, 1.4f}, Shape::Square(2.4f), GameGreys::Extra);
  front->SetSortingLayer("Highlighter");
  front->opacity = 0.85f;
  AddShape(w, "Default Square", layers, {-2.8f, 0.2f}, Shape::Square(2.4f), GameGreys::Enemy);
  AddShape(w, "Background Square", layers, {-4.0f, -1.0f}, Shape::Square(2.4f), GameGreys::Player)
      ->SetSortingLayer("Background");

  // ---- Mask: stripes that show only inside a circle ------------------------------------------
  GameObject* masked = w.CreateObject("Masked Stripes");
  masked->transform().SetPosition({3, 0, 0});
  GameObject* maskObj = w.CreateObject("Mask", masked);
  maskObj->AddComponent<SpriteMask>()->shape = Shape::Circle(2.2f, 32);
  for (int i = 0; i < 5; ++i) {
    auto* stripe = AddShape(w, "Stripe", maskObj, {static_cast<float>(i - 2) * 1.1f, 0}, Shape::Rectangle(0.55f, 7.0f),
                            i % 2 ? GameGreys::Enemy : GameGreys::Extra);
    stripe->gameObject().transform().SetLocalEulerAngles({0, 0, 30});
  }

  // ---- Lines: a closed outline (the boss kind) and an open gradient line ---------------------
  GameObject* outline = w.CreateObject("Closed Line");
  outline->transform().SetPosition({-15, 7, 0});
  auto* boss = outline->AddComponent<LineRenderer>();
  boss->useWorldSpace = false;
  boss->loop = true;
  boss->SetWidth(0.25f);
  boss->SetColor(KeyColor(GameGreys::Outline));
  std::vector<Vector3> hexagon;
  for (int i = 0; i < 6; ++i) hexagon.push_back(Vector3(Vector2{2.5f, 0}.Rotated(60.0f * static_cast<float>(i))));
  boss->SetPositions(hexagon);
  outline->AddComponent<Spin>()->degreesPerSecond = 20;

  GameObject* wave = w.CreateObject("Gradient Line");
  auto* line = wave->AddComponent<LineRenderer>();
  line->startWidth = 0.1f;
  line->endWidth = 0.6f;
  line->startColor = KeyColor(GameGreys::Player);
  line->endColor = KeyColor(GameGreys::Extra);
  std::vector<Vector3> wavePoints;
  for (int i = 0; i <= 24; ++i) {
    float x = -11.0f + static_cast<float>(i) * 0.5f;
    wavePoints.push_back({x, 7.0f + 1.2f * std::sin(static_cast<float>(i) * 0.6f), 0});
  }
  line->SetPositions(wavePoints);

  // ---- A trail behind a body going round in a circle -----------------------------------------
  GameObject* runner = w.CreateObject("Trail Runner");
  auto* orbit = runner->AddComponent<Orbit>();
  orbit->centre = {9, 0};
  orbit->radius = 2.6f;
  runner->transform().SetPosition(Vector3(orbit->centre + Vector2{orbit->radius, 0}));  // where the trail begins
  auto* trail = runner->AddComponent<TrailRenderer>();
  trail->time = 0.6f;
  trail->startWidth = 0.6f;
  trail->startColor = KeyColor(GameGreys::Player);
  trail->endColor = KeyColor(GameGreys::Player, 0.0f);
  AddShape(w, "Body", runner, {0, 0}, Shape::Circle(0.45f), GameGreys::UI, 1);

  // ---- A particle burst, thrown again every 0.75 s --------------------------------------------
  GameObject* sparks = w.CreateObject("Particle Burst");
  sparks->transform().SetPosition({15, 0, 0});
  auto* burst = sparks->AddComponent<ParticleBurst>();
  burst->count = 40;
  burst->lifetime = 0.9f;
  burst->speedMin = 2.0f;
  burst->speedMax = 5.0f;
  burst->startSize = 0.5f;
  burst->endSize = 0.2f;
  burst->spin = 360;
  burst->drag = 1.5f;
  burst->startColor = KeyColor(GameGreys::Extra);
  burst->endColor = KeyColor(GameGreys::Extra, 0.0f);
  sparks->AddComponent<Rebursts>();

  // ---- Interface: English and Chinese text and a button ---------------------------------------
  // In the top-right part of the screen (x 5..20, y 3..11 units), kept free for them.
  AddDemoInterface(w);
}

}  // namespace rr::app
