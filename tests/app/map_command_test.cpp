// "rimrider map check FILE" through the real executable: a table of map files, each with the
// exact lines and status it gets; every problem of a file comes out in one run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/RimriderRunKit.h"

namespace rr {
namespace {

class MapCommandTest : public test::RimriderRun {
 protected:
  MapCommandTest() : RimriderRun("rimrider_map_") {}
  // The output with the test's folder taken out of the paths.
  std::string Check(const std::string& mapText) {
    std::ofstream(dir / "map.json") << mapText;
    test::RunOutcome o = Run("map check DIR/map.json");
    status = o.status;
    std::string out = o.output;
    const std::string prefix = dir.string() + "/";
    for (size_t at; (at = out.find(prefix)) != std::string::npos;) out.erase(at, prefix.size());
    return out;
  }
  int status = -1;
};

TEST_F(MapCommandTest, ReportsEveryProblemOfAMapInOneRun) {
  struct Case {
    const char* what;
    const char* map;
    int status;
    const char* output;
  };
  for (const Case& c : std::vector<Case>{
           {"a clean map",
            R"({"nodes": [{"level": 0, "position": [0, 0], "next": [1]}, {"level": 1, "position": [4, 0]}]})", 0,
            "map.json: 2 nodes, 0 clusters, 0 module unlocks\n"},
           {"unknown level, a line to a missing node, an unreachable node", R"({"nodes": [
  {"level": 0, "position": [0, 0], "next": [50, 9]},
  {"level": 50, "position": [4, 0]},
  {"level": 2, "position": [8, 0]}
]})",
            1,
            "map.json: line 3: nodes[1] (level 50): level 50 is not in the level table\n"
            "map.json: line 2: nodes[0] (level 0): next node 9 is not on the map\n"
            "map.json: line 4: nodes[2] (level 2): cannot be reached from the tutorial's node\n"
            "map.json: 3 nodes, 0 clusters, 0 module unlocks, with problems\n"},
           {"unlock lists that do not match", R"({"nodes": [
  {"level": 0, "position": [0, 0], "next": [1]}, {"level": 1, "position": [4, 0]}, {"level": 2, "position": [8, 0]}],
 "clusters": [
  {"name": "C", "nodes": [1, 2], "unlocks": [{"level": 3}, {"level": 4}, {"level": 5}], "unlocksText": ["a", "b"]}],
 "moduleUnlocker": {"unlocks": [{"movement": "Dash"}], "unlockCount": [2, 4]}
})",
            1,
            "map.json: line 4: clusters[0] (C): Unlocks text and unlocks count must be the same\n"
            "map.json: line 4: clusters[0] (C): unlock entry 3 needs 3 completed nodes but the cluster has 2; it never "
            "applies\n"
            "map.json: line 5: moduleUnlocker: ModuleUnlocker unlocks and unlockCount must have the same amount of "
            "members\n"
            "map.json: 3 nodes, 1 clusters, 1 module unlocks, with problems\n"},
           {"bad values are named", R"({"nodes": [
  {"level": 0, "position": [0, 0], "next": [1], "unlocks": [{"movement": "Teleportation"}]},
  {"level": 1, "position": "here", "forceLoadout": {"attack": "Laser"}}]})",
            1,
            "map.json: line 2: nodes[0] (level 0) unlocks[0]: \"movement\" = \"Teleportation\" is not a movement "
            "module\n"
            "map.json: line 3: nodes[1] (level 1): \"position\" is missing or not [x, y]; the node sits at (0, 0)\n"
            "map.json: line 3: nodes[1] (level 1): \"forceLoadout\" = {\"attack\":\"Laser\"} is not {\"attack\": "
            "NAME, \"movement\": NAME}\n"
            "map.json: 2 nodes, 0 clusters, 0 module unlocks, with problems\n"},
           {"no tutorial", R"({"nodes": [{"level": 1, "position": [0, 0]}]})", 1,
            "map.json: line 1: nodes: the map has no node for the tutorial (level 0)\n"},
           {"not JSON", "{\"nodes\": [\n  {\"level\": 0,,}]}", 1,
            "map.json: line 2, column 15: not valid JSON: syntax error while parsing object key - unexpected ','; "
            "expected string literal\n"},
       }) {
    EXPECT_EQ(Check(c.map), c.output) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
  }
}

TEST_F(MapCommandTest, OurMapIsClean) {
  test::RunOutcome o = Run(std::string("map check ") + RIMRIDER_SOURCE_DIR + "/assets/map/map.json");
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_EQ(o.output.find("problems"), std::string::npos) << o.output;
}

}  // namespace
}  // namespace rr
