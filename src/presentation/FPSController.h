// FPSController: the frame-rate readout of development builds, and of any build run with
// `--stats` (which registers a StatsRequested in the World: the readout is then shown from the
// start); otherwise a shipped build's removes itself. F3 shows or hides it; while shown, every
// timeToWait seconds of game time it reads the integer part of 1 ÷ the real frame time followed
// by " FPS", at the top right of the screen above every canvas.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class Text;

class FPSController : public Component {
 public:
  /// Registered in the World by a run with --stats.
  struct StatsRequested {};

  // Authored.
  float timeToWait = 0.25f;  // seconds between readings
  bool shown = false;        // toggled by F3

  /// The readout as last shown ("60 FPS"; empty before the first reading).
  const std::string& readout() const { return _readout; }
  /// The readout for a real frame time of `unscaledDeltaTime` seconds.
  static std::string Reading(float unscaledDeltaTime);

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Show(bool on);
  Ref<Text> _text;
  std::string _readout;
  float _timer = 0;
};

}  // namespace rr
