// "rimrider map check FILE": reads a map file the way the map scene does and reports every
// problem in one run (unknown levels, unreachable nodes, lines to missing nodes, unlock lists
// that do not match their texts or counts, cluster unlocks that can never apply).
#include <iostream>

#include "app/Commands.h"
#include "fight/LevelLookup.h"
#include "progress/MapData.h"

namespace rr::app {

namespace {
constexpr const char* kUsage =
    "usage: rimrider map check FILE\n"
    "  reads a map file (assets/map/map.json) and reports every problem in it\n";
}  // namespace

int MapCommand(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() != 2 || args[0] != "check") {
    std::cerr << kUsage;
    return 2;
  }
  std::vector<std::string> problems;
  auto map = MapData::Load(args[1], LevelLookup::Default(), problems);
  for (const std::string& p : problems) std::cerr << p << "\n";
  if (map)
    std::cout << args[1] << ": " << map->nodes.size() << " nodes, " << map->clusters.size() << " clusters, "
              << map->moduleUnlocks.size() << " module unlocks" << (problems.empty() ? "" : ", with problems") << "\n";
  return map && problems.empty() ? 0 : 1;
}

}  // namespace rr::app
