// Sorting layers: named drawing layers in a fixed order; a drawable on a later layer covers
// one on an earlier layer, whatever their order within the layer.
//
// The default order is the game's: "Background", the background ships' three layers
// "BGP_BackgroundShips_Back", "_Medium", "_Front", the exhaust puffs' "BGP_Normal",
// "DropShadows", "Default", "Highlighter", "UI". The game may replace the list at start-up (Define) to add its own layers. An unknown
// name draws on "Default" and is reported once.
#pragma once

#include <string>
#include <vector>

namespace rr::SortingLayers {

/// Replaces the layer list (back to front). "Default" is added at the end if missing.
void Define(const std::vector<std::string>& backToFront);
/// Restores the game's default list.
void Reset();
/// Position of a layer in the order (0 = back); an unknown name gives the position of
/// "Default" and a warning naming it (once per name).
int IndexOf(const std::string& name);
bool Exists(const std::string& name);
const std::vector<std::string>& Names();
/// Changes whenever the list changes (drawables re-read their layer position).
int Generation();

}  // namespace rr::SortingLayers
