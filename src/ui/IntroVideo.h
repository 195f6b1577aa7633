// IntroVideo: the controller of the first scene of a launch, the intro clip. It plays the clip
// once on its VideoPlayer and loads the logo roll ("m_Intro") when the clip ends, when the
// player presses anything (the button, Escape, Enter), or at once when the clip cannot be
// played (missing or broken: the player's one warning names the file), so a launch never
// waits on a black screen. A clip longer than `maxSeconds` is cut there: the road from launch
// to the menu stays within the 10 s a run without a display plays.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class VideoPlayer;

class IntroVideo : public Component {
 public:
  static constexpr const char* SCENE = "m_IntroVideo";
  static constexpr const char* CLIP = "video/intro.webm";  // under assets/
  static constexpr const char* NEXT_SCENE = "m_Intro";

  // Authored.
  Ref<VideoPlayer> player;
  float maxSeconds = 6;  // seconds of real time the clip may take at most

  /// Leaves for NEXT_SCENE; only the first call does anything.
  void Leave();
  bool leaving() const { return _leaving; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  bool _leaving = false;
};

}  // namespace rr
