#include "presentation/VFX_BackgroundNoise.h"

#include <array>
#include <cmath>
#include <numeric>
#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "presentation/EffectRandom.h"
#include "presentation/GameGreys.h"
#include "presentation/MotionComfort.h"
#include "presentation/VFX_BackgroundNoise_Tiles.h"
#include "progress/DataManager.h"

namespace rr {

namespace {
constexpr float kTileAlpha = 0.07f;   // the tiles are a texture, not a picture
constexpr int kTileOrder = -20;       // over the backdrop, under the dash cover and the lines
constexpr float kTileZ = 1;           // local z of a tile (as the grid places them)

// Ken Perlin's improved noise in 2D over a fixed shuffle of 0..255 (its own engine: the tiles
// land in the same place in every run, whatever else draws random numbers).
const std::array<int, 512>& Permutation() {
  static const std::array<int, 512> p = [] {
    std::array<int, 256> base{};
    std::iota(base.begin(), base.end(), 0);
    std::mt19937 shuffle(0x4e4f4953u);
    std::shuffle(base.begin(), base.end(), shuffle);
    std::array<int, 512> out{};
    for (int i = 0; i < 512; ++i) out[static_cast<size_t>(i)] = base[static_cast<size_t>(i & 255)];
    return out;
  }();
  return p;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Grad(int hash, float x, float y) {
  switch (hash & 3) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    default: return -x - y;
  }
}

// The tile shapes (a cell is one unit): a square, a small square, a bar.
std::vector<Shape> TileShapes() {
  return {Shape::Square(0.5f), Shape::Square(0.25f), Shape::Rectangle(0.5f, 0.12f)};
}
}  // namespace

float VFX_BackgroundNoise::Perlin(float x, float y) {
  const auto& p = Permutation();
  const int xi = static_cast<int>(std::floor(x)) & 255, yi = static_cast<int>(std::floor(y)) & 255;
  const float xf = x - std::floor(x), yf = y - std::floor(y);
  const float u = Fade(xf), v = Fade(yf);
  const int aa = p[static_cast<size_t>(p[static_cast<size_t>(xi)] + yi)];
  const int ab = p[static_cast<size_t>(p[static_cast<size_t>(xi)] + yi + 1)];
  const int ba = p[static_cast<size_t>(p[static_cast<size_t>(xi + 1)] + yi)];
  const int bb = p[static_cast<size_t>(p[static_cast<size_t>(xi + 1)] + yi + 1)];
  const float x1 = Mathf::LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  const float x2 = Mathf::LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  return Mathf::Clamp01((Mathf::LerpUnclamped(x1, x2, v) + 1) / 2);
}

void VFX_BackgroundNoise::OnCreate() {
  if (!ClaimInstance()) return;
  RegisterAs<BackgroundNoiseEffect>();
  GameObject* grid = world().CreateObject("Tiles", &gameObject());
  // Cells of one unit from the grid's corner, the grid spanning its parent's [-0.5, 0.5].
  grid->transform().SetLocalScale({1.0f / static_cast<float>(xSize), 1.0f / static_cast<float>(ySize), 1});
  grid->transform().SetLocalPosition({-0.5f + 0.5f / static_cast<float>(xSize), -0.5f + 0.5f / static_cast<float>(ySize), 0});
  _grid = grid;
}

void VFX_BackgroundNoise::OnStart() {
  if (const DataManager* data = Find<DataManager>()) _shown = data->GetBackgroundNoise();
  ShowBackgroundNoise(_shown);
}

void VFX_BackgroundNoise::ShowBackgroundNoise(bool on) {
  _shown = on;
  if (on && !generated) Generate();
  if (GameObject* grid = _grid.get()) grid->SetActive(on);
}

void VFX_BackgroundNoise::Generate() {
  if (!_grid || !EffectRandom::IsDrawn(world())) return;
  generated = true;
  for (int x = 0; x < xSize; ++x)
    for (int y = 0; y < ySize; ++y) {
      const float noise = Perlin(static_cast<float>(x) / static_cast<float>(xSize) * PERLIN_SCALE,
                                 static_cast<float>(y) / static_cast<float>(ySize) * PERLIN_SCALE);
      const float r = EffectRandom::Value();
      if (_perlin > 0) {
        if (noise > PERLIN_ON &&
            (y > SMOOTH_FROM_ROW || !smoothBottom || EffectRandom::Value() < static_cast<float>(y) / 10))
          SpawnTile(x, y);
        --_perlin;
      } else if (r > startPerlinOn && usePerlin) {
        _perlin = perlinClusterCount;
      }
      if (r > randomSpawn) SpawnTile(x, y);
    }
}

void VFX_BackgroundNoise::SpawnTile(int x, int y) {
  GameObject* o = world().CreateObject("Tile", _grid.get());
  o->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), kTileZ});
  auto* sprite = o->AddComponent<SpriteRenderer>();
  sprite->color = KeyColor(GameGreys::Outline, kTileAlpha);
  sprite->sortingOrder = kTileOrder;
  sprite->SetSortingLayer("Background");
  auto* tile = o->AddComponent<VFX_BackgroundNoise_Tiles>();
  tile->possibleSprites = TileShapes();
  tile->maxXLocation = static_cast<float>(xSize);
  tile->grid = this;
  _tiles.push_back(tile);
}

void VFX_BackgroundNoise::OnUpdate() {
  const bool calm = MotionComfort::Reduced(world());
  if (version == Version::Battle) {
    const float pace = calm ? 1.0f : (2 - _ship.NormalizedSpeed(world())) / 2;
    tileAnimationSpeed = _tileAnimationSpeedOrg * pace;
    tileMovementSpeed = _tileMovementSpeedOrg * pace;
  } else {
    tileAnimationSpeed = _tileAnimationSpeedOrg * transitionAnimSpeed;
    tileMovementSpeed = _tileMovementSpeedOrg * transitionMoveSpeed;
  }
  if (calm) tileAnimationSpeed *= CALM_FLICKER;
}

}  // namespace rr
