#include "ui/IntroVideo.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/video/VideoPlayer.h"

namespace rr {

void IntroVideo::OnStart() {
  DelayedCall(maxSeconds, [this] { Leave(); }, /*realtime=*/true);
  if (!player) {
    Leave();
    return;
  }
  Ref<IntroVideo> self = this;
  player->loop = false;
  player->onEnd = [self] {
    if (self) self->Leave();
  };
}

void IntroVideo::OnUpdate() {
  const bool pressed = Input::GetButtonDown() || Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Enter);
  if (pressed || (player && player->failed())) Leave();
}

void IntroVideo::Leave() {
  if (_leaving) return;
  _leaving = true;
  world().LoadScene(NEXT_SCENE);
}

}  // namespace rr
