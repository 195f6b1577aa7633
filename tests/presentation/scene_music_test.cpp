// Scene music: which track each scene wants and how the music player gets there, stepped at a
// fixed 1/60 s. Small scenes play tracks handed to the player already decoded, with no audio
// device, and the test renders the mixer itself (it is the audio thread here), so what the
// player hands the mixer can be heard in the numbers. The game's own scenes choose their
// tracks from the level table's mood.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/MapScene.h"
#include "fight/MoveRegistry.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "presentation/LowPassCurrentMusic.h"
#include "presentation/SetMusic.h"
#include "presentation/SoundController.h"
#include "progress/SaveTestKit.h"
#include "ui/UI_Credits.h"

namespace rr::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A stereo track whose every sample holds its frame number (a ramp), so a rendered value says
// where the track is; `value` instead gives a constant track.
MusicTrackData Track(const char* name, int value = -1, size_t frames = 30000) {
  MusicTrackData t;
  t.name = name;
  t.channels = 2;
  t.pcm.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) t.pcm[2 * i] = t.pcm[2 * i + 1] = static_cast<int16_t>(value < 0 ? i : value);
  return t;
}

void RegisterMusicScenes() {
  auto music = [](const char* track, bool restart = false) {
    return [track, restart](World& w) { SetMusic::AddTo(w, track)->restartSongOnRestart = restart; };
  };
  Scenes::Register("music_a", music("A"));
  Scenes::Register("music_a_again", music("A"));
  Scenes::Register("music_a_restart", music("A", true));
  Scenes::Register("music_b", music("B"));
  Scenes::Register("music_b_muffled", [](World& w) { SetMusic::AddTo(w, "B", /*disableLowPass=*/false); });
  Scenes::Register("music_menu", [](World& w) { LowPassCurrentMusic::AddTo(w); });
}

// A World with no audio device: the test renders the mixer.
class SceneMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::SetEnabled(false);
    WorldOptions o;
    o.fixedFrameTime = kFrame;
    world = std::make_unique<World>(o);
    music = &world->Service<MusicPlayer>();
    music->SetDecodedTracks({Track("A"), Track("B")});
    RegisterMusicScenes();
  }
  void TearDown() override {
    world.reset();
    AudioDevice::SetEnabled(true);
  }
  void Enter(const char* scene, int frames = 1) {
    ASSERT_TRUE(world->LoadSceneNow(scene));
    Frames(frames);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame();
  }
  // Renders `frames` frames of music and answers the last left sample.
  int Hear(size_t frames) {
    std::vector<int16_t> out(frames * 2);
    music->mixer().Render(out.data(), frames);
    return out[out.size() - 2];
  }

  std::unique_ptr<World> world;
  MusicPlayer* music = nullptr;
};

TEST_F(SceneMusic, TheFirstSceneFadesItsTrackInFromSilence) {
  EXPECT_EQ(music->currentTrack(), "");
  Enter("music_a");
  EXPECT_EQ(music->currentTrack(), "A");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->isFading());
  EXPECT_FLOAT_EQ(music->fadingGain(), 0.0f) << "nothing was playing";
  Frames(SetMusic::kTransitionSeconds * 60 + 1);
  EXPECT_FALSE(music->isFading());
  EXPECT_FLOAT_EQ(music->currentGain(), 1.0f);
}

TEST_F(SceneMusic, ASceneWhoseTrackAlreadyPlaysKeepsItRunning) {
  Enter("music_a", 150);
  Hear(1000);
  EXPECT_EQ(Hear(1), 1000) << "the ramp plays on from its start";
  Enter("music_a_again");
  EXPECT_FALSE(music->isFading());
  EXPECT_EQ(Hear(1), 1001) << "not restarted";
  Enter("music_a_restart");
  EXPECT_EQ(Hear(1), 0) << "restartSongOnRestart starts it again";
  EXPECT_FLOAT_EQ(music->currentGain(), 1.0f);
}

TEST_F(SceneMusic, ASceneChangeCrossFadesOverTwoSecondsAtEqualPower) {
  music->SetDecodedTracks({Track("A", 16000), Track("B", 8000)});
  Enter("music_a", 150);
  Enter("music_b");  // the fade has run one frame
  EXPECT_EQ(music->currentTrack(), "B");
  struct Step {
    int frame;      // frames since the change
    float in, out;  // sin and cos of a quarter turn times the progress
  };
  const Step steps[] = {{30, 0.38268f, 0.92388f}, {60, 0.70711f, 0.70711f}, {90, 0.92388f, 0.38268f}};
  int at = 1;
  for (const Step& s : steps) {
    Frames(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(music->currentGain(), s.in, 2e-3f) << s.frame;
    EXPECT_NEAR(music->fadingGain(), s.out, 2e-3f) << s.frame;
    EXPECT_NEAR(Hear(2048), 8000 * s.in + 16000 * s.out, 40) << "both decks sound, at frame " << s.frame;
  }
  Frames(121 - at);
  EXPECT_FALSE(music->isFading());
  EXPECT_EQ(Hear(2048), 8000) << "only the new track is left";
}

TEST_F(SceneMusic, MenusMuffleTheMusicAndTheNextSceneClearsIt) {
  music->SetCurrentTrack("A");
  Enter("music_menu");
  EXPECT_TRUE(music->lowPassEnabled());
  EXPECT_TRUE(music->isPlaying()) << "a menu starts the current track when nothing plays";
  EXPECT_EQ(music->currentTrack(), "A");
  Enter("music_b_muffled");
  EXPECT_TRUE(music->lowPassEnabled()) << "a scene that keeps the filter";
  Enter("music_b");
  EXPECT_FALSE(music->lowPassEnabled());
}

// A track the player cannot play: the scene is silent, the music goes on as if it played, and
// it is said once, with and without an audio device.
TEST(SceneMusicBroken, AMissingOrBrokenTrackIsSilentWithOneWarning) {
  const auto dir = std::filesystem::temp_directory_path() / ("rimrider_music_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "garbage.ogg") << "RIFF but nothing like a sound";
  std::ofstream(dir / "empty.ogg");
  std::ofstream(dir / "cues.json") << R"({"cues": [], "music": [
      {"name": "Garbage", "file": "garbage.ogg"}, {"name": "Empty", "file": "empty.ogg"},
      {"name": "Missing", "file": "missing.ogg"}, {"name": "Fine", "file": "fine.ogg"}]})";
  std::filesystem::copy_file(std::filesystem::path(RIMRIDER_SOURCE_DIR) / "assets/audio/music_credits.ogg",
                             dir / "fine.ogg", std::filesystem::copy_options::overwrite_existing);
  struct Case {
    const char* track;
    const char* file;
    const char* why;  // empty: it plays
  };
  const Case cases[] = {{"Garbage", "garbage.ogg", "it is not an Ogg Vorbis file"},
                        {"Empty", "empty.ogg", "it is not an Ogg Vorbis file"},
                        {"Missing", "missing.ogg", "the file cannot be read"},
                        {"Fine", "fine.ogg", ""}};
  for (bool device : {false, true}) {
    AudioDevice::SetEnabled(device);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.track) + (device ? " with a device" : " without"));
      WorldOptions o;
      o.fixedFrameTime = kFrame;
      World w(o);
      MusicPlayer& music = w.Service<MusicPlayer>();
      music.LoadCatalog((dir / "cues.json").string());  // it names the missing file too
      Scenes::Register("music_test", [&c](World& sw) { SetMusic::AddTo(sw, c.track); });
      LogCapture log;
      for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(w.LoadSceneNow("music_test"));
        for (int i = 0; i < 30; ++i) w.Frame();
        music.WaitForDecoding();
        w.Frame();
      }
      EXPECT_TRUE(music.isPlaying());
      int warnings = 0;
      for (const LogLine& l : log.lines())
        if (l.text.find("Cannot play music") != std::string::npos) ++warnings;
      if (*c.why) {
        EXPECT_EQ(warnings, 1) << "said once, not at every visit";
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Cannot play music " + (dir / c.file).string() + " for track \"" + c.track +
                                                   "\": " + c.why + "; it stays silent"));
      } else {
        EXPECT_EQ(warnings, 0);
      }
    }
  }
  AudioDevice::SetEnabled(true);
  std::filesystem::remove_all(dir);
}

// The game's scenes: the map, the credits, and each fight with its level's mood.
using GameSceneMusic = TempDataDir;

TEST_F(GameSceneMusic, EachSceneAndLevelMoodHasItsTrack) {
  app::RegisterGameScenes();
  RegisterGameMoves();
  WorldOptions o;
  o.fixedFrameTime = kFrame;
  World w(o);
  struct Case {
    std::string scene;
    const char* track;
  };
  const Case cases[] = {{"m_Level_1", "FightCalm"},   {"m_Level_3", "FightTense"}, {app::MAP_SCENE, "Map"},
                        {"m_Level_6", "FightFierce"}, {UI_Credits::SCENE, "Credits"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(w.LoadSceneNow(c.scene)) << c.scene;
    for (int i = 0; i < 5; ++i) w.Frame();
    MusicPlayer* music = w.Find<MusicPlayer>();
    ASSERT_NE(music, nullptr) << c.scene;
    EXPECT_EQ(music->currentTrack(), c.track) << c.scene;
    EXPECT_FALSE(music->lowPassEnabled()) << c.scene;
    if (c.scene == "m_Level_1") {
      // Only what a scene plays is decoded, never every track at start-up.
      music->WaitForDecoding();
      EXPECT_TRUE(music->IsDecoded("FightCalm"));
      for (const char* other : {"Menu", "Map", "FightTense", "FightFierce", "Credits"}) EXPECT_FALSE(music->IsDecoded(other)) << other;
    }
  }
}

// The sound registry: sounds by name, played through the effects once the player data is in.
TEST_F(GameSceneMusic, TheSoundRegistryPlaysNamedSoundsOnceItsSourcesExist) {
  World w;
  GameObject* obj = w.CreateObject("Sounds");
  auto* sounds = obj->AddComponent<SoundController>();
  auto sound = [](const char* name, const char* clip, bool loop = false) {
    Sound s;
    s.name = name;
    s.clip = clip;
    s.loop = loop;
    return s;
  };
  sounds->oneShotSounds = {sound("Click", "KAV_SFX_ButtonPress"), sound("Click", "KAV_SFX_LevelSelect")};
  sounds->loopingSounds = {sound("Hum", "SFX_KAV_LaserActive", true)};
  AudioManager& audio = w.Service<AudioManager>();
  LogCapture log;
  sounds->Play("Click");  // before the first frame: nothing to play it on yet
  EXPECT_EQ(audio.stats("KAV_SFX_ButtonPress").played, 0);
  w.Frame();
  w.Frame();
  ASSERT_TRUE(sounds->SoundsLoaded()) << "no DataManager in this scene: nothing to wait for";
  EXPECT_TRUE(log.Has(LogLevel::Error, "SoundController: the one-shot sound \"Click\" is listed twice"));

  sounds->Play("Click", /*randomPitch=*/true);
  sounds->Play("Click");
  EXPECT_EQ(audio.stats("KAV_SFX_ButtonPress").played, 2) << "the first entry of the name, overlapping";
  sounds->Play("Nope");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Tried to play sound Nope, but it could not be found!"));

  sounds->PlayLooping("Hum", 0.5f);
  const SoundHandle first = sounds->LastPlay("Hum");
  EXPECT_TRUE(audio.IsPlaying(first));
  sounds->PlayLooping("Hum", 0.5f);
  EXPECT_FALSE(audio.IsPlaying(first)) << "restarted from the start";
  EXPECT_TRUE(audio.IsPlaying(sounds->LastPlay("Hum")));
  sounds->Stop("Hum");
  EXPECT_FALSE(audio.IsPlaying(sounds->LastPlay("Hum")));
  sounds->PlayLooping("Nope", 1.0f);  // nothing, quietly

  // A second controller gives way to the first.
  GameObject* second = w.CreateObject("More Sounds");
  second->AddComponent<SoundController>();
  w.Frame();
  EXPECT_EQ(w.Find<SoundController>(), sounds);
  EXPECT_TRUE(w.FindObjectsOfType<SoundController>().size() == 1);
}

}  // namespace
}  // namespace rr::test
