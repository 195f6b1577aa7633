// The attack families whose templates read their values one by one (bombs, shapes, lines,
// bullets): the game's own files load without a warning.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/base/TuningFile.h"

namespace rr {
namespace {

TEST(AttackTuning, TheGameFilesLoadWithoutAWarning) {
  LogCapture log;
  for (const char* f : {"bombs.json", "shapes.json", "lines.json", "bullets.json"})
    TuningFile::Load(std::string(RIMRIDER_SOURCE_DIR) + "/assets/enemies/" + f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace rr
