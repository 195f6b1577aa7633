// A family's template values: good numbers are read, a bad or out-of-range value and a missing
// or broken file each log a warning naming the file (and the entry and value) and keep the
// default; the game's own files read without a warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "enemies/AttackTuning.h"
#include "platform/base/Log.h"

namespace rr {
namespace {

TEST(AttackTuning, BadValuesAndFilesKeepTheDefaultsWithAWarning) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rimrider_tuning_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string file = (dir / "bombs.json").string();
  std::ofstream(file) << R"({"Bomb": {"activeTime": 2.5, "radius": -1, "damage": "two"}, "Odd": 3})";
  LogCapture log;
  AttackTuning t = AttackTuning::LoadPath(file);
  EXPECT_EQ(t.Number("Bomb", "activeTime", 3, 0.1f, 30), 2.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(t.Number("Bomb", "trailTime", 0.12f, 0, 5), 0.12f) << "missing: the default, silently";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  struct Bad {
    const char* entry;
    const char* key;
    const char* quoted;
  };
  for (const Bad& b : {Bad{"Bomb", "radius", "Bomb.radius = -1"}, Bad{"Bomb", "damage", "Bomb.damage = \"two\""},
                       Bad{"Odd", "x", "entry \"Odd\""}}) {
    log.Clear();
    EXPECT_EQ(t.Number(b.entry, b.key, 7, 0, 10), 7.0f) << b.key;
    EXPECT_TRUE(log.Contains(file)) << b.key;
    EXPECT_TRUE(log.Contains(b.quoted)) << b.key;
  }
  std::ofstream(file) << R"({"Bomb": {)";
  log.Clear();
  EXPECT_EQ(AttackTuning::LoadPath(file).Number("Bomb", "activeTime", 3, 0, 30), 3.0f);
  EXPECT_TRUE(log.Contains(file));
  log.Clear();
  AttackTuning::LoadPath((dir / "none.json").string());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  std::filesystem::remove_all(dir);

  log.Clear();
  for (const char* f : {"bombs.json", "shapes.json"})
    AttackTuning::LoadPath(std::string(RIMRIDER_SOURCE_DIR) + "/assets/enemies/" + f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace rr
