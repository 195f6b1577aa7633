// Replays: a fight recorded from scripted presses and replayed from the recording ends with the
// same result line, and every press lands in the frame it was recorded in.
#include <gtest/gtest.h>

#include "app/FightRun.h"
#include "app/InputRecorder.h"
#include "fight/FightSceneKit.h"

namespace rr::test {
namespace {

// The ship's shots bring the boss down in a few seconds; the presses move the ship meanwhile.
constexpr const char* kPresses =
    "0.4 tap key Space\n"
    "1.0 down key Space\n"
    "1.7 up key Space\n"
    "2.2 tap pad\n"
    "3.05 down pointer 300 200\n"
    "3.5 up pointer 300 200\n";

class ReplayTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    Write("fight.json", R"({"gameType": "Campaign", "bossHp": 60, "phaseHpValues": [50]})");
    Phase(0, R"([{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0}])");
    Phase(1, R"([{"Tick": 0, "Type": "MoveBoss", "X": 1, "Y": 0}])");
  }

  struct Run {
    std::string result;
    std::string recording;
  };
  // Plays the fight with `scriptText` as its input, recording it, until the fight is decided.
  Run Play(const std::string& scriptText) {
    script = std::make_unique<ScriptedInput>();
    std::string error;
    EXPECT_TRUE(script->Parse(scriptText, "script", error)) << error;
    Start(3, true, true);
    app::InputRecorder recorder(script.get(), 0, 1.0f / 60.0f);
    world->SetInputSource(&recorder);
    app::FightRun run;
    run.setup.levelId = 3;
    long frames = 0;
    while (frames < 20000 && !app::FightRun::Over(*world)) {
      world->Frame();
      run.NoteResult(*world);
      ++frames;
    }
    return {run.ResultLines(*world, frames).back(), recorder.Text()};
  }
};

TEST_F(ReplayTest, ARecordedFightReplaysToTheSameResultAndFrames) {
  const Run recorded = Play(kPresses);
  ASSERT_EQ(recorded.result.rfind("level 3: won in ", 0), 0u) << recorded.result;
  size_t lines = 0;
  for (char c : recorded.recording) lines += c == '\n';
  EXPECT_EQ(lines, 9u) << "the header and every press and release:\n" << recorded.recording;
  const Run replayed = Play(recorded.recording);
  EXPECT_EQ(replayed.result, recorded.result);
  // Recording the replay gives the recording back: each press met its frame again.
  EXPECT_EQ(replayed.recording, recorded.recording);

  auto header = app::InputRecorder::ReadHeader(recorded.recording);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->seed, 0u);
  EXPECT_FLOAT_EQ(header->dt, 1.0f / 60.0f);
  EXPECT_FALSE(app::InputRecorder::ReadHeader(kPresses)) << "a hand-written script has no header";
}

}  // namespace
}  // namespace rr::test
