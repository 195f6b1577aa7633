#include "presentation/LowPassCurrentMusic.h"

#include "platform/audio/MusicPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void LowPassCurrentMusic::OnStart() {
  MusicPlayer& music = world().Service<MusicPlayer>();
  music.SetLowPass(true);
  if (!music.isPlaying()) music.Play();
}

LowPassCurrentMusic* LowPassCurrentMusic::AddTo(World& w) {
  return w.CreateObject("Music")->AddComponent<LowPassCurrentMusic>();
}

}  // namespace rr
