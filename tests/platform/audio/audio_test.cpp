// Sound effects: the cue registry and its validation, playing by name on SDL's dummy driver,
// handles, pause and resume, a driver that fails, the voice rules without a device, and pitch
// resampling.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioDsp.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

using namespace rr;

namespace {
// Looping cues keep playing until stopped, so their state can be checked without timing.
constexpr const char* kLoop = "SFX_KAV_LaserActive";
// A second cue, for the plays that need no loop.
constexpr const char* kOther = "SFX_KAV_PlayerHit";
}  // namespace

// Takes one looping sound through play, pause, resume and stop, and checks after each step what
// its handle reports. A handle stays usable after its sound has ended: it then reports "not
// playing", and further calls on it change nothing.
TEST(Audio, CuesPlayByNameOnTheDummyDriver) {
  World w;
  auto& audio = w.Service<AudioManager>();
  ASSERT_TRUE(audio.deviceOpen());
  EXPECT_EQ(AudioDevice::DriverName(), "dummy");
  EXPECT_TRUE(audio.HasCue("KAV_SFX_ButtonPress"));
  EXPECT_FALSE(audio.HasCue("KAV_SFX_Nothing"));

  SoundHandle hum = audio.Play(kLoop, /*allowOverlap=*/false, /*loop=*/true);
  ASSERT_TRUE(hum);
  EXPECT_TRUE(audio.IsPlaying(hum));
  audio.Pause(hum);
  EXPECT_TRUE(audio.IsPaused(hum));
  EXPECT_TRUE(audio.IsPlaying(hum)) << "a paused sound still counts as playing";
  audio.Resume(hum);
  EXPECT_FALSE(audio.IsPaused(hum));
  audio.Stop(hum);
  EXPECT_FALSE(audio.IsPlaying(hum));
  // A stale handle is harmless.
  audio.Stop(hum);
  audio.Resume(hum);
  // An empty handle refers to no sound and can still be asked about.
  EXPECT_FALSE(audio.IsPlaying(SoundHandle{}));

  // Two numbers after the name mean volume and pitch, while two flags mean overlap and loop.
  SoundHandle once = audio.Play(kOther, 0.5f, 1.3f);
  EXPECT_TRUE(once) << "a play with volume and pitch";
  // A double converts to bool as readily as to float, so with just those two forms the call would
  // be ambiguous. It has to compile and be taken as volume and pitch.
  EXPECT_TRUE(audio.Play(kOther, 1.0, 0.8)) << "also with double arguments";
  audio.StopAll();
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST(Audio, OverlapFlagDecidesWhetherACueRestartsOrStacks) {
  World w;
  auto& audio = w.Service<AudioManager>();
  ASSERT_TRUE(audio.deviceOpen());
  // Overlap is allowed for both plays, so the second one joins the first and the count becomes 2.
  SoundHandle a = audio.Play(kLoop, true, true);
  SoundHandle b = audio.Play(kLoop, true, true);
  EXPECT_TRUE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  EXPECT_EQ(audio.playingCount(), 2);

  // Without overlap the new play first stops each running copy of the cue, both `a` and `b`, and
  // then starts alone.
  SoundHandle c = audio.Play(kLoop, /*allowOverlap=*/false, true);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_FALSE(audio.IsPlaying(b));
  EXPECT_TRUE(audio.IsPlaying(c));
  EXPECT_EQ(audio.playingCount(), 1);
  // The restarted sound has a handle of its own, so an old handle cannot steer it by mistake.
  EXPECT_NE(c, a);
}

// A sound paused by hand before PauseAll must still be paused after ResumeAll. The manager
// therefore has to remember which sounds PauseAll itself paused and cannot simply resume whatever
// is paused.
TEST(Audio, ResumeAllResumesOnlyWhatPauseAllPaused) {
  World w;
  auto& audio = w.Service<AudioManager>();
  ASSERT_TRUE(audio.deviceOpen());
  SoundHandle laser = audio.Play(kLoop, true, true);
  SoundHandle other = audio.Play(kLoop, true, true);
  audio.Pause(laser);  // paused on its own, as the laser hum is
  audio.PauseAll();
  EXPECT_TRUE(audio.IsPaused(laser));
  EXPECT_TRUE(audio.IsPaused(other));
  audio.ResumeAll();
  EXPECT_TRUE(audio.IsPaused(laser));
  EXPECT_FALSE(audio.IsPaused(other));

  // A fade-out of a paused sound resumes it so that it can end.
  audio.Stop(laser, 0.5f);
  // Left paused, the sound would never get through its half-second fade and so would never end.
  EXPECT_FALSE(audio.IsPaused(laser));
}

// Each form of Play is tried with the same unknown name. The calls return an empty handle, and
// together they log one warning, so a cue asked for again and again does not flood the log.
TEST(Audio, UnknownCueWarnsOnceAndPlaysNothing) {
  World w;
  auto& audio = w.Service<AudioManager>();
  LogCapture cap;
  EXPECT_FALSE(audio.Play("SFX_KAV_NoSuchCue_01"));
  EXPECT_FALSE(audio.Play("SFX_KAV_NoSuchCue_01", 1.0f, 1.0f));
  EXPECT_FALSE(audio.Play("SFX_KAV_NoSuchCue_01", false, true));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Unknown sound cue \"SFX_KAV_NoSuchCue_01\"; nothing is played"));
  EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
  EXPECT_EQ(cap.Count(LogLevel::Error), 0);
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST(Audio, MissingSoundFileIsNamedAndStaysSilent) {
  // The process id in the name keeps test runs at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("rimrider_audio_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string catalog = (dir / "cues.json").string();
  ASSERT_TRUE(Files::WriteAtomic(catalog, std::string_view(R"({"cues": [{"name": "Gone", "file": "gone.wav"}]})")));

  World w;
  auto& audio = w.Service<AudioManager>();
  LogCapture cap;
  EXPECT_FALSE(audio.LoadCatalog(catalog));
  // The catalog gives a bare file name, which is looked up in the catalog's own directory and
  // reported with its full path.
  const std::string file = (dir / "gone.wav").string();
  EXPECT_TRUE(cap.Has(LogLevel::Error, catalog + ": cues entry 0 (\"Gone\"): sound file not found: " + file));
  EXPECT_TRUE(audio.HasCue("Gone")) << "the name stays known, so playing it is no unknown-cue warning";
  // Loading has already logged an error about this file. Clearing it lets the count below cover
  // only the two plays, which share one report.
  cap.Clear();
  EXPECT_FALSE(audio.Play("Gone"));
  EXPECT_FALSE(audio.Play("Gone"));
  EXPECT_EQ(cap.Count(LogLevel::Error), 1) << "the undecodable file is reported once";
  EXPECT_TRUE(cap.Contains(file));
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  std::filesystem::remove_all(dir);
}

TEST(Audio, CatalogEntriesAreValidatedOneByOne) {
  struct Case {
    const char* text;
    const char* message;  // the error expected (empty: none)
    size_t cues;          // entries kept
  };
  const Case cases[] = {
      {"[1, 2]", "c.json: not a JSON object with \"cues\" and \"music\" lists", 0},
      {R"({"cues": [], "cues": []})", "c.json: line 1, column 14: the key \"cues\" is written twice in one object", 0},
      {R"({"cues": {}})", "c.json: \"cues\" must be a list of sounds", 0},
      {R"({"cues": [{"file": "a.wav"}]})", "c.json: cues entry 0: missing \"name\" (text)", 0},
      {R"({"cues": [{"name": "A"}]})", "c.json: cues entry 0 (\"A\"): missing \"file\" (text)", 0},
      {R"({"cues": [{"name": "A", "file": "a.wav", "volume": 2}]})",
       "c.json: cues entry 0 (\"A\"): \"volume\" must be a number from 0 to 1", 0},
      {R"({"cues": [{"name": "A", "file": "a.wav"}, {"name": "A", "file": "b.wav"}]})",
       "c.json: cues entry 1 (\"A\"): the name is listed twice; the first entry is kept", 1},
      {R"({"cues": [7, {"name": "B", "file": "b.wav", "volume": 0.5}]})", "c.json: cues entry 0 is not an object", 1},
      {R"({"cues": [{"name": "A", "file": "a.wav", "voices": 0}]})",
       "c.json: cues entry 0 (\"A\"): \"voices\" must be a whole number from 1 to 32", 0},
      {R"({"cues": [{"name": "A", "file": "a.wav", "voices": 2.5}]})",
       "c.json: cues entry 0 (\"A\"): \"voices\" must be a whole number from 1 to 32", 0},
      {R"({"cues": [{"name": "A", "file": "a.wav", "priority": "urgent"}]})",
       "c.json: cues entry 0 (\"A\"): \"priority\" must be \"low\", \"normal\" or \"high\"", 0},
  };
  for (const Case& c : cases) {
    LogCapture cap;
    bool ok = true;
    SoundCatalog cat = SoundCatalog::Parse(c.text, "c.json", &ok);
    EXPECT_FALSE(ok) << c.text;
    EXPECT_TRUE(cap.Has(LogLevel::Error, c.message)) << c.text;
    EXPECT_EQ(cat.cues.size(), c.cues) << c.text;
  }
  // The game's own catalog is clean, and every cue and track has its file.
  LogCapture cap;
  bool ok = false;
  SoundCatalog game = SoundCatalog::Load(SoundCatalog::DefaultPath(), &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(cap.lines().size(), 0u);
  EXPECT_GE(game.cues.size(), 5u);
  EXPECT_GE(game.music.size(), 2u);
}

TEST(Audio, AFailingDriverLeavesTheDeviceClosedAndTheVoicesCounting) {
  ASSERT_FALSE(AudioDevice::IsOpen()) << "needs the device closed";
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    LogCapture cap;
    World w;
    auto& audio = w.Service<AudioManager>();
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains("Audio device could not be opened"));
    // Silent, but the play is kept for as long as the sound lasts (player_hit.wav: 0.25 s).
    SoundHandle hit = audio.Play(kOther);
    ASSERT_TRUE(hit);
    audio.Update(0.2f);
    EXPECT_TRUE(audio.IsPlaying(hit));
    audio.Update(0.1f);
    EXPECT_FALSE(audio.IsPlaying(hit));
  }
  EXPECT_FALSE(AudioDevice::IsOpen());
  if (before) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
}

// The voice rules, with no device: cues of known lengths (1 s of silence each) and made-up rules.
class AudioVoices : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::SetEnabled(false);
    dir = std::filesystem::temp_directory_path() / ("rimrider_voices_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    wav = (dir / "second.wav").string();
    WriteSilence(wav, 8000);
    world = std::make_unique<World>();
    audio = &world->Service<AudioManager>();
    ASSERT_FALSE(audio->deviceOpen());
    audio->SetCues({Cue("Bed", 32, SoundPriority::Normal), Cue("Shot", 3, SoundPriority::Low),
                    Cue("Hit", 32, SoundPriority::High), Cue("Plain", SoundEntry::kDefaultVoices, SoundPriority::Normal)});
  }
  void TearDown() override {
    world.reset();
    AudioDevice::SetEnabled(true);
    std::filesystem::remove_all(dir);
  }
  SoundEntry Cue(const char* name, int voices, SoundPriority priority) {
    SoundEntry e;
    e.name = name;
    e.path = wav;
    e.voices = voices;
    e.priority = priority;
    return e;
  }
  // One second of mono 16-bit silence at `rate` samples a second.
  static void WriteSilence(const std::string& path, uint32_t rate) {
    std::string bytes;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i)); };
    auto u16 = [&](uint16_t v) { bytes += static_cast<char>(v); bytes += static_cast<char>(v >> 8); };
    const uint32_t data = rate * 2;
    bytes += "RIFF"; u32(36 + data); bytes += "WAVEfmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    bytes += "data"; u32(data); bytes.append(data, '\0');
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view(bytes)));
  }
  void Fill(const char* cue, int n) {
    for (int i = 0; i < n; ++i) handles.push_back(audio->Play(cue));
  }

  std::filesystem::path dir;
  std::string wav;
  std::unique_ptr<World> world;
  AudioManager* audio = nullptr;
  std::vector<SoundHandle> handles;
};

TEST_F(AudioVoices, ACueOverItsLimitTakesOverItsOwnOldestPlay) {
  Fill("Shot", 5);
  EXPECT_FALSE(audio->IsPlaying(handles[0]));
  EXPECT_FALSE(audio->IsPlaying(handles[1]));
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(audio->IsPlaying(handles[i])) << i;
  EXPECT_EQ(audio->playingCount(), 3);
  EXPECT_EQ(audio->stats("Shot").played, 5);
  EXPECT_EQ(audio->stats("Shot").tookOver, 2);
  // A plain catalog entry has the default limit.
  Fill("Plain", SoundEntry::kDefaultVoices + 1);
  EXPECT_EQ(audio->playingCount(), 3 + SoundEntry::kDefaultVoices);
}

TEST_F(AudioVoices, WhenEveryVoiceIsBusyOnlyMoreImportantCuesGetOne) {
  Fill("Bed", 32);
  LogCapture cap;
  struct Case {
    const char* cue;
    bool plays;
  };
  // The lowest-priority voices are Beds until every Bed is gone; a Hit then takes the oldest Hit.
  const Case cases[] = {{"Shot", false}, {"Shot", false}, {"Plain", false}, {"Hit", true}, {"Hit", true}};
  for (const Case& c : cases) EXPECT_EQ(static_cast<bool>(audio->Play(c.cue)), c.plays) << c.cue;
  EXPECT_FALSE(audio->IsPlaying(handles[0])) << "the oldest Bed made way for the first Hit";
  EXPECT_FALSE(audio->IsPlaying(handles[1]));
  EXPECT_TRUE(audio->IsPlaying(handles[2]));
  EXPECT_EQ(audio->stats("Shot").dropped, 2);
  EXPECT_EQ(audio->stats("Plain").dropped, 1);
  EXPECT_EQ(cap.lines().size(), 2u) << "busy is said once per cue";
  EXPECT_TRUE(cap.Has(LogLevel::Info, "All 32 sound voices are busy; \"Shot\" is dropped"));
  EXPECT_TRUE(cap.Has(LogLevel::Info, "All 32 sound voices are busy; \"Plain\" is dropped"));

  Fill("Hit", 40);
  EXPECT_EQ(audio->stats("Hit").dropped, 0) << "a high cue is never dropped, even among hits";
  EXPECT_EQ(audio->stats("Hit").played, 42);
  Scenes::Register("voices_next_scene", [](World&) {});
  world->LoadSceneNow("voices_next_scene");
  cap.Clear();
  EXPECT_FALSE(audio->Play("Shot"));
  EXPECT_EQ(cap.lines().size(), 1u) << "a new scene may say busy again";
}

TEST_F(AudioVoices, PlaysLastTheirSoundsLengthInRealTimeExceptWhilePaused) {
  SoundHandle plain = audio->Play("Plain");
  SoundHandle fast = audio->Play("Plain", 1.0f, 2.0f);  // twice the speed: half a second
  SoundHandle paused = audio->Play("Plain");
  SoundHandle loop = audio->Play("Bed", true, true);
  audio->Pause(paused);
  audio->Update(0.6f);
  EXPECT_TRUE(audio->IsPlaying(plain));
  EXPECT_FALSE(audio->IsPlaying(fast));
  audio->PauseAll();
  audio->Update(5.0f);
  audio->ResumeAll();
  EXPECT_TRUE(audio->IsPlaying(plain)) << "PauseAll holds the count too";
  audio->Update(0.5f);
  EXPECT_FALSE(audio->IsPlaying(plain));
  EXPECT_TRUE(audio->IsPaused(paused));
  EXPECT_TRUE(audio->IsPlaying(loop)) << "a loop lasts until stopped";
  audio->Stop(loop, 0.25f);
  audio->Update(0.3f);
  EXPECT_FALSE(audio->IsPlaying(loop)) << "a fade-out ends it";
}

TEST(AudioDsp, ResamplingChangesLengthAndInterpolates) {
  // A stereo ramp: left 0, 100, 200, ...; right the negative.
  std::vector<int16_t> ramp;
  // Eight frames of two samples each. Opposite signs would show at once if the channels were
  // swapped or mixed.
  for (int i = 0; i < 8; ++i) {
    ramp.push_back(static_cast<int16_t>(i * 100));
    ramp.push_back(static_cast<int16_t>(-i * 100));
  }
  // At twice the pitch 8 frames become 4, read at positions 0, 2, 4 and 6.
  auto up = ResamplePcm16(ramp.data(), 8, 2, 2.0f);  // an octave up: every other frame
  EXPECT_EQ(up, (std::vector<int16_t>{0, 0, 200, -200, 400, -400, 600, -600}));
  // At half the pitch 4 frames become 8, read in steps of 0.5: position 0.5 lies between 0 and 100
  // and gives 50. The last position, 3.5, has no frame after it, so 300 is repeated.
  auto down = ResamplePcm16(ramp.data(), 4, 2, 0.5f);  // an octave down: midpoints in between
  EXPECT_EQ(down, (std::vector<int16_t>{0, 0, 50, -50, 100, -100, 150, -150, 200, -200, 250, -250, 300, -300, 300, -300}));
  EXPECT_EQ(ResamplePcm16(ramp.data(), 8, 2, 1.0f), ramp);
  // No input frames give an empty result, whatever the pitch.
  EXPECT_TRUE(ResamplePcm16(ramp.data(), 0, 2, 1.5f).empty());
}
