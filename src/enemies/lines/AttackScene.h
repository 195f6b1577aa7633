// AttackScene: what the line attacks and the bullet patterns ask of the fight scene, in one
// place: the attacks holder, the part of the world the screen shows, the sprites' alpha as a
// tween, cues, and the tunable template values of assets/enemies/*.json.
//
// Free functions, no state beyond a cache of the tunable files (read once per process).
#pragma once

#include <string>

#include "platform/draw/Geometry2.h"
#include "platform/tween/Tween.h"

namespace rr {

class GameObject;
class SpriteRenderer;
class World;

namespace AttackScene {

/// Half the view of the unzoomed 1280×720 camera (16 pixels a unit), world units: the screen
/// when the scene has no camera (tests, tools).
inline constexpr float kFallbackHalfWidth = 40.0f;   // world units
inline constexpr float kFallbackHalfHeight = 22.5f;  // world units

/// The physics layer of the flying shots (rain bullets, cluster bullets, line shots, the
/// shoot-off's shots), named "EnemyShots" on first use (index kShotLayerIndex when free). Shots
/// never touch one another, only the ship, the boss edge and the rest.
inline constexpr const char* kShotLayerName = "EnemyShots";
inline constexpr int kShotLayerIndex = 13;
int ShotLayer();

/// The object tagged "AttacksHolder" (null: the scene root).
GameObject* Holder(World& world);
/// The world box the screen shows: the main camera's view, else the fallback box about the origin.
Bounds2 View(World& world);
/// True when nothing the object (or its children) draws, nor the object's own position,
/// lies in View().
bool OffScreen(const GameObject& object);
/// Fades the sprite's colour alpha to `alpha` over `seconds`, owned by `owner`.
Tween FadeSprite(Component& owner, SpriteRenderer* sprite, float alpha, float seconds);
/// Plays a cue through the audio manager.
void Play(World& world, const std::string& cue, bool allowOverlap = true);

/// The number `key` of the entry `entry` in assets/`file` (e.g. "enemies/lines.json"), read by
/// TuningFile (each file once per process): `fallback` when missing or refused.
float Tunable(const std::string& file, const std::string& entry, const std::string& key, float fallback,
              float lo, float hi);

}  // namespace AttackScene
}  // namespace rr
