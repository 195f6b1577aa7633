// The stored settings as the executable starts: a file with bad entries gives one warning for
// each, naming the key and the value, and the run goes on with the defaults; a key the game does
// not know stays in the file as it was.
#include <gtest/gtest.h>

#include <fstream>

#include "app/RimriderRunKit.h"
#include "platform/base/Files.h"

namespace rr {
namespace {

class SettingsRunTest : public test::RimriderRun {
 protected:
  SettingsRunTest() : RimriderRun("rimrider_settingsrun_") {}
};

TEST_F(SettingsRunTest, BadEntriesAreWarnedOnceEachAndTheRunGoesOn) {
  std::filesystem::create_directories(dir / "config");
  const std::string file = (dir / "config" / "settings.json").string();
  std::ofstream(file) << R"({"vsync": "maybe", "buttonKey": "F11", "zoom": [1, 2], "reduceMotion": "true"})";
  const test::RunOutcome r = Run("--headless --frames 3 --data-dir DIR --log DIR/run.log");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string log = Files::ReadText((dir / "run.log").string()).value_or("");
  for (const std::string& line : {file + ": \"buttonKey\" = \"F11\" is not a key the game leaves free; using Space",
                                  file + ": \"vsync\" = \"maybe\" is not true or false; using true",
                                  file + ": \"zoom\" = [1,2] is not a setting of this game; left as it is"}) {
    const size_t at = log.find("[warning] " + line + "\n");
    EXPECT_NE(at, std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find(line, at + line.size()), std::string::npos) << "said once: " << line;
  }
  const auto text = Files::ReadText(file);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"zoom\": [\n    1,\n    2\n  ]"), std::string::npos) << *text;
  EXPECT_NE(text->find("\"reduceMotion\": \"true\""), std::string::npos) << *text;
}

}  // namespace
}  // namespace rr
