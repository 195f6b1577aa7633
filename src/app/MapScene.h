// The scene "m_MissionSelect": the map of level nodes built from assets/map/map.json (its
// nodes, clusters, lines, unlocks and the module unlocker), the map cursor, the camera that
// follows or is dragged over it, and the level select screen around it. A map file that
// cannot be used builds a scene that says so on screen instead.
#pragma once

namespace rr {
class World;
struct MapData;
}

namespace rr::app {

inline constexpr const char* MAP_SCENE = "m_MissionSelect";

/// Builds the map scene into `w` from the map asset.
void BuildMapScene(World& w);
/// Builds the map scene from a map already read (tests, tools).
void BuildMapScene(World& w, const MapData& map);

}  // namespace rr::app
