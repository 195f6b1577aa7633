// The assets folder is found from the executable's folder: the installed share/rimrider first,
// then assets/ beside the executable (a build folder), nothing when neither exists; the current
// folder never counts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Paths.h"

using namespace rr;
namespace fs = std::filesystem;

TEST(Paths, AssetsAreFoundBesideTheExecutableInstalledFirst) {
  const fs::path root = fs::temp_directory_path() / ("rimrider_paths_" + std::to_string(::getpid()));
  fs::remove_all(root);
  struct Case {
    const char* folders;  // made under root, space-separated
    const char* expected;  // under root; "" for none
  };
  for (const Case& c : std::vector<Case>{
           {"bin share/rimrider", "share/rimrider"},
           {"bin/assets", "bin/assets"},
           {"bin/assets share/rimrider", "share/rimrider"},
           {"bin share/other", ""},
       }) {
    SCOPED_TRACE(c.folders);
    fs::remove_all(root);
    std::istringstream folders(c.folders);
    for (std::string f; folders >> f;) fs::create_directories(root / f);
    const std::string expected = *c.expected ? (root / c.expected).string() : "";
    EXPECT_EQ(Paths::AssetsBeside((root / "bin").string()), expected);
  }
  // An assets folder in the current folder is no help.
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "cwd/assets");
  const fs::path before = fs::current_path();
  fs::current_path(root / "cwd");
  EXPECT_EQ(Paths::AssetsBeside((root / "bin").string()), "");
  fs::current_path(before);
  EXPECT_EQ(Paths::AssetsBeside(""), "");
  fs::remove_all(root);
}
