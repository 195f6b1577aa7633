// Replays: a fight recorded from presses at uneven real frame times replays from its
// recording to the same result, every press in the frame it was recorded in; the reader
// refuses malformed recordings with the line and what is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/FightRun.h"
#include "app/InputRecorder.h"
#include "app/RecordedInput.h"
#include "app/Recording.h"
#include "app/RimriderRunKit.h"
#include "fight/FightSceneKit.h"
#include "platform/core/World.h"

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
    app::Recording recording;
  };
  // Plays the fight from `source` (its frame times from `replay` when given, else a window's
  // uneven ones), recording it, until the fight is decided.
  Run Play(InputSource& source, const app::Recording* replay, Key button = Key::Space) {
    Start(3, true, true);
    world->input().buttonKey = button;
    app::Recording header = app::Recording::ForThisBuild();
    header.level = 3;
    app::InputRecorder recorder(&source, *world, header);
    world->SetInputSource(&recorder);
    app::FightRun run;
    run.setup.levelId = 3;
    long frames = 0;
    uint32_t jitter = 12345;  // a fixed sequence of frame times between 1/144 s and 1/30 s
    while (frames < 20000 && !app::FightRun::Over(*world)) {
      jitter = jitter * 1664525u + 1013904223u;
      const float dt = replay ? replay->steps.at(static_cast<size_t>(frames))
                              : 1.0f / 144.0f + static_cast<float>(jitter >> 8) / 16777216.0f * (1.0f / 30 - 1.0f / 144);
      world->Frame(dt);
      run.NoteResult(*world);
      ++frames;
    }
    return {run.ResultLines(*world, frames).back(), recorder.recording()};
  }
};

TEST_F(ReplayTest, AFightAtUnevenFrameTimesReplaysToTheSameResultAndFrames) {
  ScriptedInput presses;
  std::string error;
  ASSERT_TRUE(presses.Parse(kPresses, "presses", error)) << error;
  const Run recorded = Play(presses, nullptr);
  ASSERT_EQ(recorded.result.rfind("level 3: won in ", 0), 0u) << recorded.result;
  EXPECT_EQ(recorded.recording.events.size(), 8u) << "every press and release:\n" << recorded.recording.Text();

  // What is written reads back as it was, every frame time to the last bit.
  const std::string text = recorded.recording.Text();
  auto read = app::Recording::Parse(text, error);
  ASSERT_TRUE(read) << error << "\n" << text;
  EXPECT_EQ(*read, recorded.recording);

  app::RecordedInput input(*read);
  const Run replayed = Play(input, &*read);
  EXPECT_EQ(replayed.result, recorded.result);
  // Recording the replay gives the recording back: each press met its frame again.
  EXPECT_EQ(replayed.recording.Text(), text);
}

TEST_F(ReplayTest, ARecordingMadeWithAnotherButtonKeyReplaysWithTheDefaultOne) {
  // The player bound K; the verifier and everyone else replay with Space.
  ScriptedInput presses;
  std::string error;
  ASSERT_TRUE(presses.Parse("0.4 tap key K\n1.0 down key K\n1.7 up key K\n2.0 tap key M\n", "presses", error)) << error;
  const Run recorded = Play(presses, nullptr, Key::K);
  ASSERT_EQ(recorded.result.rfind("level 3: won in ", 0), 0u) << recorded.result;
  const std::string text = recorded.recording.Text();
  EXPECT_EQ(text.find(" key "), std::string::npos) << "the button is recorded as the pad, M (which did nothing) not at all:\n" << text;
  app::RecordedInput input(recorded.recording);
  EXPECT_EQ(Play(input, &recorded.recording).result, recorded.result);
}

// A small recording to break one line at a time.
constexpr const char* kGood =
    "rimrider-recording 2\n"
    "build 0.1.0 0123456789 gcc-12.2.0-O\n"
    "level 1\n"
    "attack Baseball\n"
    "movement Dash\n"
    "god 0\n"
    "seed 7\n"
    "frames 3\n"
    "step 0.016666668 2\n"
    "step 0.02 1\n"
    "event 1 down key Space\n"
    "event 3 up key Space\n"
    "event 3 move pointer 10.5 -2\n"
    "end\n";

TEST(RecordingReader, ReadsTheFormatAndRefusesEveryMalformedLine) {
  std::string error;
  auto good = app::Recording::Parse(kGood, error);
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(good->BuildName(), "0.1.0 0123456789 gcc-12.2.0-O");
  EXPECT_EQ(good->attack, PlayerAttackType::Baseball);
  EXPECT_EQ(good->movement, PlayerMovementType::Dash);
  EXPECT_EQ(good->seed, 7u);
  EXPECT_EQ(good->steps, (std::vector<float>{1.0f / 60, 1.0f / 60, 0.02f}));
  ASSERT_EQ(good->events.size(), 3u);
  EXPECT_EQ(good->events[2].event.position.x, 10.5f);
  EXPECT_EQ(good->Text(), kGood);
  // A restart's fight says so after the seed, and reads back the same.
  std::string restartText = kGood;
  restartText.replace(restartText.find("seed 7\n"), 7, "seed 7\nrestart 1\n");
  auto restart = app::Recording::Parse(restartText, error);
  ASSERT_TRUE(restart) << error;
  EXPECT_TRUE(restart->restart);
  EXPECT_EQ(restart->Text(), restartText);

  struct Case {
    std::string from, to, message;
  };
  const Case cases[] = {
      {"rimrider-recording 2", "rimrider-recording 1", "line 1: format version 1 is not 2, the one this game reads"},
      {"rimrider-recording 2", "# rimrider recording: seed 0", "line 1: not a recording (it must start with 'rimrider-recording')"},
      {"level 1\n", "", "line 3: expected 'level', found 'attack'"},
      {"attack Baseball", "attack Sword", "line 4: unknown attack module 'Sword'"},
      {"god 0", "god yes", "line 6: god is 0 or 1"},
      {"frames 3", "frames 99999999", "line 8: frames is a whole number in 0..1000000"},
      {"step 0.02 1", "step 0.02 2", "line 10: the steps cover more frames than the 3 recorded"},
      {"step 0.02 1", "step nan 1", "line 10: a step is 'step <seconds in 0..3600> <count>'"},
      {"step 0.02 1", "step 3601 1", "line 10: a step is 'step <seconds in 0..3600> <count>'"},
      {"step 0.02 1\n", "", "line 10: the steps cover 2 of the 3 frames"},
      {"event 1 down", "event 4 down", "line 11: an event is 'event <frame in 1..3> <action> <control>'"},
      {"event 3 up key Space\nevent 3", "event 3 up key Space\nevent 2", "line 13: events must be in frame order"},
      {"up key Space", "up key Hyper", "line 12: unknown key 'Hyper'"},
      {"move pointer 10.5 -2", "move pad", "line 13: only the pointer moves"},
      {"move pointer 10.5 -2", "move pointer inf 0", "line 13: bad pointer position"},
      {"end\n", "", "line 14: the recording has no 'end' (cut short?)"},
      {"end\n", "end", "line 14: the last line has no line end (a recording cut short?)"},
      {"end\n", "end\nstep 1 1\n", "line 15: nothing may follow 'end'"},
      {"seed 7", "seed 7\t", "line 7: a recording is printable ASCII"},
      {"seed 7\n", "seed 7\nrestart 0\n", "line 8: restart takes the value 1"},
      {"seed 7\n", "seed 7\nrestart 1\nrestart 1\n", "line 9: expected 'frames', found 'restart'"},
      {"god 0\n", "god 0\nrestart 1\n", "line 7: expected 'seed', found 'restart'"},
  };
  for (const Case& c : cases) {
    std::string text = kGood;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    EXPECT_FALSE(app::Recording::Parse(text, error)) << c.to;
    EXPECT_EQ(error, c.message) << c.to;
  }
  EXPECT_FALSE(app::Recording::Parse(std::string(app::Recording::MAX_BYTES + 1, 'x'), error));
  EXPECT_EQ(error, "a recording must be at most 4194304 bytes, this one has 4194305");
}

// The recorder keeps one recording a fight, from the frame after the fight is built, and hands
// each fight's first win to the leaderboard client once; a god fight's never.
TEST(InputRecorderTest, EachFightsRecordingStartsWithItAndItsFirstWinIsHandedOnce) {
  World world;
  app::Recording header = app::Recording::ForThisBuild();
  header.seed = 3;
  app::InputRecorder recorder(nullptr, world, header);
  world.SetInputSource(&recorder);
  auto fight = [&](bool god, bool restart, int frames) {
    recorder.FightStarted(2, god);
    recorder.NoteRestart(restart);
    for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
  };
  world.Frame(1.0f / 30);  // the map's frames are no fight's
  EXPECT_EQ(recorder.WinRecording(2), "") << "no fight yet";

  fight(false, false, 3);
  std::string error;
  auto first = app::Recording::Parse(recorder.WinRecording(2), error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->level, 2);
  EXPECT_EQ(first->seed, 3u);
  EXPECT_FALSE(first->restart);
  EXPECT_EQ(first->steps, std::vector<float>(3, 1.0f / 60));
  EXPECT_EQ(recorder.WinRecording(2), "") << "a second win of the same fight";

  fight(false, true, 2);  // restarted
  EXPECT_EQ(recorder.WinRecording(1), "") << "another level's win";
  auto restarted = app::Recording::Parse(recorder.WinRecording(2), error);
  ASSERT_TRUE(restarted) << error;
  EXPECT_TRUE(restarted->restart);
  EXPECT_EQ(restarted->steps.size(), 2u);

  fight(true, false, 1);
  EXPECT_EQ(recorder.WinRecording(2), "") << "a god fight proves nothing";
}

// Through the executable: a fight recorded with its own frame time and seed replays from the
// file alone (level, seed and steps from the recording) to the same lines.
class RecordingRunTest : public RimriderRun {
 protected:
  RecordingRunTest() : RimriderRun("rimrider_recording_") {}
};

TEST_F(RecordingRunTest, ARecordedFightReplaysFromTheFileToTheSameLines) {
  const auto [recorded, text] = RecordPlan(1, "--dt 0.02 --seed 5", "fight.txt");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  std::string error;
  auto recording = app::Recording::Parse(text, error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->seed, 5u);
  EXPECT_EQ(recording->steps.front(), 0.02f);
  EXPECT_TRUE(recording->SameBuild());

  std::filesystem::create_directories(dir / "again");
  RunOutcome replayed = Run("--headless --input DIR/fight.txt --data-dir DIR/again --config-dir DIR/again");
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  // The frames, the game time and each result, line for line.
  auto lines = [](const std::string& out) {
    std::string kept;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("rimrider: ran ", 0) == 0 || line.rfind("level ", 0) == 0) kept += line + "\n";
    return kept;
  };
  EXPECT_EQ(lines(replayed.output), lines(recorded.output));
  EXPECT_NE(lines(recorded.output).find("\nlevel 1: lost at "), std::string::npos) << recorded.output;
}

// Every fight starts its clock and random generator afresh and its recording with them, so a
// fight entered from the map (after the map's own frames), restarted with R, or reached by the
// win screen's "Next Level" replays from its recording alone to the same result as it was
// played.
TEST_F(RecordingRunTest, FightsEnteredFromTheMapRestartedOrReachedByNextReplayToTheSameResult) {
  std::ofstream(dir / "restart.txt") << "2.0 tap key R\n";
  {
    // Level 1 won from its kept plan, then the win screen's "Next Level" pressed.
    std::ifstream plan(std::string(RIMRIDER_SOURCE_DIR) + "/tests/data/plans/level_1.txt");
    std::ofstream next(dir / "next.txt");
    next << plan.rdbuf() << "92.0 down pointer 764 610\n92.1 up pointer 764 610\n";
  }
  for (const char* folder : {"restarted", "next"}) std::filesystem::create_directories(dir / folder);
  struct Case {
    const char* what;
    RunOutcome played;
    std::string file;    // the recording, in the test's folder
    bool restart;        // the recording says the ship started in place
    std::string result;  // the fight's result line, up to its time
  };
  const Case cases[] = {
      {"entered from the map", RecordMapPlan("map.txt").first, "map.txt", false, "level 1: won in "},
      {"restarted",
       Run("--headless --level 1 --god --input DIR/restart.txt --record DIR/restart_fight.txt "
           "--data-dir DIR/restarted --config-dir DIR/restarted"),
       "restart_fight.txt", true, "level 1: won in "},
      {"reached by Next",
       Run("--headless --level 1 --input DIR/next.txt --frames 9000 --record DIR/next_fight.txt "
           "--data-dir DIR/next --config-dir DIR/next"),
       "next_fight.txt", false, "level 2: lost at "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.played.status, 0) << c.played.output;
    std::smatch result;
    ASSERT_TRUE(std::regex_search(c.played.output, result, std::regex("\n" + c.result + "[0-9.]+ s\n")))
        << c.played.output;
    std::ifstream in(dir / c.file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto recording = app::Recording::Parse(text, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->restart, c.restart) << text.substr(0, 200);

    const std::filesystem::path again = dir / (c.file + ".again");
    std::filesystem::create_directories(again);
    RunOutcome replayed = Run("--headless --input DIR/" + c.file + " --data-dir " + again.string() + " --config-dir " +
                              again.string());
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_NE(replayed.output.find(result.str()), std::string::npos) << replayed.output << "\nplayed:" << result.str();
  }
}

}  // namespace
}  // namespace rr::test
