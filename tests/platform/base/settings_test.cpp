// Stored settings survive a reload, are typed on read, and a damaged file does not stop the game.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"

using namespace rr;

namespace {
// Runs the process-wide Settings against a throwaway folder. The constructor must point Paths at
// the new folder before it calls Reload, which then drops the values of an earlier test. A test
// declares one of these first, and its end removes the folder.
struct TempConfig {
  std::string dir;
  TempConfig() {
    dir = (std::filesystem::temp_directory_path() / ("rimrider_settings_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Paths::SetConfigDir(dir);
    Settings::Reload();
  }
  ~TempConfig() {
    Settings::Reload();
    std::filesystem::remove_all(dir);
  }
};
}  // namespace

TEST(Settings, ValuesSurviveAReloadAndAreTypedOnRead) {
  TempConfig tmp;
  Settings::SetString("userID", "a1b2");
  Settings::SetInt("roundNumber", 7);
  Settings::SetFloat("volume", 0.25f);
  // Without this reload the reads below could be answered from memory and prove nothing about the
  // file.
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("userID"), "a1b2");
  EXPECT_EQ(Settings::GetInt("roundNumber"), 7);
  EXPECT_FLOAT_EQ(Settings::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Settings::GetInt("userID", -1), -1) << "text that is no number reads as the fallback";
  EXPECT_FALSE(Settings::HasKey("missing"));
  Settings::DeleteKey("userID");
  Settings::Reload();
  EXPECT_FALSE(Settings::HasKey("userID"));
  EXPECT_FALSE(Files::Exists(tmp.dir + "/settings.json.tmp")) << "no temporary file is left behind";
}

TEST(Settings, DamagedFileStartsEmptyWithAWarning) {
  TempConfig tmp;
  // The text stops after a complete pair, yet "userID" must not be salvaged from it.
  ASSERT_TRUE(Files::WriteAtomic(tmp.dir + "/settings.json", std::string_view("{\"userID\": \"x\", ")));
  // The capture has to exist before the reload that logs the warning.
  LogCapture cap;
  Settings::Reload();
  EXPECT_FALSE(Settings::HasKey("userID"));
  EXPECT_TRUE(cap.Contains("damaged"));
}

TEST(Settings, SeveralValuesGoInOneWriteAndAStoreThatDidNotChangeIsNotRewritten) {
  TempConfig tmp;
  Settings::SetStrings({{"profileId", "12"}, {"profileSecret", "abc"}});
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("profileId"), "12");
  EXPECT_EQ(Settings::GetString("profileSecret"), "abc");
  // Saves and setters that change nothing leave the file as it is (here: changed behind our back).
  const std::string path = tmp.dir + "/settings.json";
  ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("{}")));
  Settings::SetString("profileId", "12");
  Settings::SetStrings({{"profileSecret", "abc"}});
  EXPECT_TRUE(Settings::Save());
  EXPECT_EQ(*Files::ReadText(path), "{}");
  Settings::SetString("profileId", "13");
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("profileId"), "13");
  EXPECT_EQ(Settings::GetString("profileSecret"), "abc");
}
