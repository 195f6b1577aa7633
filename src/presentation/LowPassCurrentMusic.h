// LowPassCurrentMusic: the music of a menu scene. On the scene's first frame the music player's
// low-pass filter goes on, so whatever plays goes on muffled, as if behind the menu; when
// nothing plays the current track starts. The next scene with a SetMusic that disables the
// filter opens the sound up again.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class LowPassCurrentMusic : public Component {
 public:
  void OnStart() override;

  /// Adds a "Music" object with one to the scene being built.
  static LowPassCurrentMusic* AddTo(World& w);
};

}  // namespace rr
