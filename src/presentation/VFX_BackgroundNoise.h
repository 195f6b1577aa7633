// VFX_BackgroundNoise: the grid of flickering noise tiles behind the fight (and the menus). At
// its first frame, when the player's background-noise setting is on, it walks the grid column
// by column and spawns tiles where a Perlin field clusters them (a run of perlinClusterCount
// cells after a lucky draw) or at random; then it sets the tiles' pace every frame: in Battle
// the faster the ship, the shorter the periods (twice as fast at full speed-up), in Transition
// and MainMenu a fixed multiple. With reduced motion (MotionComfort) the pace no longer follows
// the ship and the tiles flicker CALM_FLICKER times more slowly. One per scene (a second
// destroys itself). It answers the data
// manager's setting toggle (BackgroundNoiseEffect). The grid spans local [-0.5, 0.5] in x and
// y, for a view-fitted parent. Nothing is spawned in a World whose frames are not shown.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "progress/DataManagerHooks.h"
#include "presentation/ShipPace.h"

namespace rr {

class GameObject;
class VFX_BackgroundNoise_Tiles;

class VFX_BackgroundNoise : public SingleInstance<VFX_BackgroundNoise>, public BackgroundNoiseEffect {
 public:
  enum class Version { Battle = 0, Transition = 1, MainMenu = 2 };

  static constexpr float PERLIN_SCALE = 2.5f;  // noise periods across the grid
  static constexpr float PERLIN_ON = 0.5f;     // noise above which a cluster cell spawns
  static constexpr int SMOOTH_FROM_ROW = 4;    // rows above this always spawn in a cluster
  static constexpr float CALM_FLICKER = 2;     // the flicker's period × this with reduced motion

  // Authored.
  Version version = Version::Battle;
  int xSize = 16;
  int ySize = 9;
  bool usePerlin = true;
  int perlinClusterCount = 30;
  float startPerlinOn = 0.75f;
  float randomSpawn = 0.5f;
  bool smoothBottom = true;
  float _tileMovementSpeedOrg = 2.4f;   // seconds between steps at base speed
  float _tileAnimationSpeedOrg = 0.18f; // seconds between picture changes at base speed
  float transitionAnimSpeed = 100;      // multiple of the periods in Transition and MainMenu
  float transitionMoveSpeed = 100;

  // Current.
  int _perlin = 0;
  float tileMovementSpeed = 2.4f;    // seconds
  float tileAnimationSpeed = 0.18f;  // seconds
  bool generated = false;

  /// Perlin noise in [0, 1] at (x, y), the same in every run.
  static float Perlin(float x, float y);

  size_t tileCount() const { return _tiles.size(); }
  void ShowBackgroundNoise(bool on) override;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Generate();
  void SpawnTile(int x, int y);

  ShipPace _ship;
  Ref<GameObject> _grid;  // the tiles' parent: one local unit a cell
  std::vector<Ref<VFX_BackgroundNoise_Tiles>> _tiles;
  bool _shown = true;
};

}  // namespace rr
