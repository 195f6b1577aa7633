#include "presentation/SoundController.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "presentation/EffectRandom.h"
#include "progress/DataManager.h"

namespace rr {

void SoundController::OnCreate() { ClaimInstance(); }

void SoundController::OnStart() {
  BuildDict(oneShotSounds, _oneShotSoundDict, "one-shot");
  BuildDict(loopingSounds, _loopingSoundDict, "looping");
  StartRoutine(MakeSources());
}

void SoundController::BuildDict(std::vector<Sound>& list, std::map<std::string, Sound*>& dict, const char* which) {
  dict.clear();
  for (Sound& s : list)
    if (!dict.emplace(s.name, &s).second)
      Log::Error(std::string("SoundController: the ") + which + " sound \"" + s.name + "\" is listed twice");
}

Routine SoundController::MakeSources() {
  co_await WaitUntil([this] {
    const DataManager* dm = Find<DataManager>();
    return !dm || dm->HasLoaded();
  });
  auto make = [this](Sound& s) {
    s.source = SoundSource{s.clip, 1.0f, pitch, s.loop, {}};
    s.hasSource = true;
  };
  for (Sound& s : loopingSounds) make(s);
  for (Sound& s : oneShotSounds) make(s);
  loaded = true;
}

void SoundController::Play(const std::string& soundName, bool randomPitch) {
  auto it = _oneShotSoundDict.find(soundName);
  if (it == _oneShotSoundDict.end()) {
    Log::Warning("Tried to play sound " + soundName + ", but it could not be found!");
    return;
  }
  Sound& s = *it->second;
  if (!s.hasSource) return;
  if (randomPitch) s.source.pitch = EffectRandom::Range(kRandomPitchLow, kRandomPitchHigh - 1e-6f);
  s.source.playing = world().Service<AudioManager>().Play(s.source.clip, s.source.volume * volume, s.source.pitch);
}

void SoundController::PlayLooping(const std::string& soundName, float musicVolume) {
  auto it = _loopingSoundDict.find(soundName);
  if (it == _loopingSoundDict.end()) return;
  Sound& s = *it->second;
  if (!s.hasSource) return;
  AudioManager& audio = world().Service<AudioManager>();
  s.source.pitch = pitch;
  s.source.volume = musicVolume;
  if (audio.IsPlaying(s.source.playing)) audio.Stop(s.source.playing);
  s.source.playing = audio.Play(s.source.clip, /*allowOverlap=*/true, s.source.loop);
  audio.SetVolume(s.source.playing, musicVolume * volume);
}

void SoundController::Stop(const std::string& soundName) {
  auto it = _loopingSoundDict.find(soundName);
  if (it == _loopingSoundDict.end() || !it->second->hasSource) return;
  world().Service<AudioManager>().Stop(it->second->source.playing);
}

SoundHandle SoundController::LastPlay(const std::string& soundName) const {
  for (const auto* dict : {&_oneShotSoundDict, &_loopingSoundDict})
    if (auto it = dict->find(soundName); it != dict->end()) return it->second->source.playing;
  return {};
}

void SoundController::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) { root.AddComponent<SoundController>(); }});
}

}  // namespace rr
