#include "presentation/SetMusic.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void SetMusic::OnStart() {
  MusicPlayer& music = world().Service<MusicPlayer>();
  if (disableLowPass && music.hasLowPass()) music.SetLowPass(false);
  if (!music.isPlaying() || restartSongOnRestart) music.Play();
  if (music.currentTrack() != track) music.ChangeTrack(track, transitionType, kTransitionSeconds);
}

SetMusic* SetMusic::AddTo(World& w, const std::string& track, bool disableLowPass) {
  auto* m = w.CreateObject("Music")->AddComponent<SetMusic>();
  m->track = track;
  m->disableLowPass = disableLowPass;
  return m;
}

}  // namespace rr
