// "rimrider level solve" through the real executable: refused runs say why with the usage
// status; on a small level of aimed comets (which an idle ship cannot sit out) the solver
// writes a plan that --input plays to the same win, with its window, jitter and fastest win,
// and a kept plan that wins comes back unmoved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PressPlan.h"
#include "app/RimriderRunKit.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using Outcome = test::RunOutcome;

const std::string kSmallLevel = std::string(RIMRIDER_SOURCE_DIR) + "/tests/data/small_level";

class LevelSolveTest : public test::RimriderRun {
 protected:
  LevelSolveTest() : RimriderRun("rimrider_solve_") {}
};

TEST_F(LevelSolveTest, RefusesBadRuns) {
  struct Case {
    const char* args;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"level solve", "rimrider: level solve needs --level ID or --level-dir DIR"},
           {"level solve --level 1 --budget 0", "rimrider: --budget needs a number of runs from 1, got '0'"},
           {"level solve --level 1 --jobs x", "rimrider: --jobs needs a number of processes from 1 to 256, got 'x'"},
           {"level solve --level 1 --jitter -1", "rimrider: --jitter needs seconds from 0 to 10, got '-1'"},
           {"level solve --level 1 --out", "rimrider: --out needs a value"},
           {"level solve --level 99", "rimrider: --level 99: no such level in the level table"},
           {"level report --out x", "rimrider: unknown option '--out'"},
           {"level report --attack Sword", "rimrider: --attack needs an attack module's name (Classic, GutterWhale, "
                                           "EnergyLaser, Baseball, Flurry, Juggle, Reload), got 'Sword'"},
           {"level solve --level 1 --movement Unimplemented",
            "rimrider: --movement needs a movement module's name (Classic, Dash, Ghost, Reverse, Triple), got 'Unimplemented'"},
       }) {
    SCOPED_TRACE(c.args);
    Outcome r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST_F(LevelSolveTest, SolvedPlanReplaysToItsWin) {
  const std::string args = "level solve --level-dir " + kSmallLevel + " --level 1 --budget 300 --jobs 2 --out DIR/plan.txt";
  Outcome solved = Run(args);
  ASSERT_EQ(solved.status, 0) << solved.output;
  std::istringstream lines(solved.output);
  std::string won;  // "level 1: won in 19.9 s with 4 presses (120 runs)"
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("level 1: won in ", 0) == 0) won = line;
  ASSERT_FALSE(won.empty()) << solved.output;
  EXPECT_NE(solved.output.find("narrowest window: "), std::string::npos) << solved.output;
  EXPECT_NE(solved.output.find("jitter ±0.1 s: "), std::string::npos) << solved.output;
  EXPECT_NE(solved.output.find("fastest win met: "), std::string::npos) << solved.output;
  ASSERT_TRUE(fs::is_regular_file(dir / "plan.txt"));
  EXPECT_TRUE(fs::is_regular_file(dir / "plan.fastest.txt"));

  // The plan is an input script: played with --input it wins in the time the solver found.
  Outcome played = Run("--headless --level-dir " + kSmallLevel + " --level 1 --data-dir DIR --input DIR/plan.txt");
  EXPECT_EQ(played.status, 0) << played.output;
  const std::string time = won.substr(0, won.find(" with "));
  EXPECT_NE(played.output.find(time + "\n"), std::string::npos) << "solver: " << won << "\n" << played.output;

  // Idling loses on this level, so the plan has presses to keep.
  std::ifstream in(dir / "plan.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto plan = app::PressPlan::FromScript(text.str(), "plan.txt", error);
  ASSERT_TRUE(plan) << error;
  EXPECT_GT(plan->size(), 0u);

  // Started from that kept plan, the solver answers with it unmoved: figures measured from
  // kept plans are the same on every run.
  Outcome again = Run("level solve --level-dir " + kSmallLevel + " --level 1 --budget 300 --jobs 2 --plan DIR/plan.txt"
                      " --out DIR/again.txt");
  ASSERT_EQ(again.status, 0) << again.output;
  std::ifstream againIn(dir / "again.txt");
  std::stringstream againText;
  againText << againIn.rdbuf();
  auto replanned = app::PressPlan::FromScript(againText.str(), "again.txt", error);
  ASSERT_TRUE(replanned) << error;
  EXPECT_EQ(replanned->frames, plan->frames);
}

TEST(PressPlanTest, ScriptsRoundTripAndJitterKeepsOrder) {
  app::PressPlan plan;
  plan.frames = {1, 3, 60, 61 + 60, 4000};
  std::string error;
  auto back = app::PressPlan::FromScript(plan.ToScript("a note\nover two lines"), "plan", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->frames, plan.frames);

  for (uint64_t seed = 1; seed <= 20; ++seed) {
    app::PressPlan moved = plan.Jittered(seed, 0.1);
    ASSERT_EQ(moved.size(), plan.size());
    for (size_t i = 0; i < moved.size(); ++i) {
      EXPECT_LE(std::abs(moved.frames[i] - plan.frames[i]), 6 + 2 * static_cast<long>(i)) << seed;
      if (i > 0) {
        EXPECT_GE(moved.frames[i] - moved.frames[i - 1], app::PressPlan::MIN_GAP) << seed;
      }
    }
    EXPECT_EQ(moved.frames, plan.Jittered(seed, 0.1).frames) << "jitter is seeded";
  }
}

}  // namespace
}  // namespace rr
