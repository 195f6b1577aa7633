// Named layers (0..31) of game objects, used by physics masks, ray casts and cameras. The game
// names its layers once at start-up; unnamed layers have empty names.
//
// Also the physics collision matrix: which pairs of layers can touch. Every pair touches until
// told otherwise; the matrix is symmetric. The physics world picks up changes at its next step.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace rr::Layers {

/// Gives layer `index` the name `name`.
void Define(int index, const std::string& name);
/// The layer named `name`; when none is, names `preferred` (or, if that one is named, the
/// highest unnamed layer) and returns it; -1 when all 32 are named.
int Claim(const std::string& name, int preferred);
/// Index of a named layer, or -1.
int NameToLayer(const std::string& name);
/// Name of a layer, or "" when unnamed / out of range.
const std::string& LayerToName(int index);
/// Bit mask of the named layers (unknown names are left out with a warning).
uint32_t GetMask(std::initializer_list<const char*> names);
inline constexpr uint32_t kAll = 0xFFFFFFFFu;

// Collision matrix.
/// Stops (or, with ignore = false, restores) contacts between layers a and b, both ways.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
/// True when colliders on layers a and b never touch.
bool GetIgnoreLayerCollision(int a, int b);
/// True when colliders on layers a and b can touch (false for layers out of range).
bool LayersCollide(int a, int b);
/// Bit mask of the layers that `layer` can touch (0 when out of range).
uint32_t CollisionMask(int layer);
/// Every pair of layers touches again (start-up, tests).
void ResetCollisionMatrix();
/// Grows each time the matrix changes, so that the physics world knows to refilter.
uint32_t CollisionMatrixVersion();

}  // namespace rr::Layers
