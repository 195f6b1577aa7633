// RecordingReplay: plays a Recording's fight headless with this build's own fight code (no
// window, no sound, no network): the recording's level with its loadout and seed, each frame
// stepped by its recorded time with its recorded events, until the first win or the last
// frame. What the verifier of proven times and the replay tests run.
#pragma once

#include <cstdint>
#include <string>

#include "app/Recording.h"

namespace rr::app {

struct RecordingReplay {
  struct Outcome {
    bool won = false;    // a win came before the last frame
    int32_t level = 0;   // the level the fight played
    int32_t timeMs = 0;  // the win's level time in whole milliseconds, as the client submits it
    long frames = 0;     // frames played
    std::string error;   // why the replay could not play (no such level, over its budget)
  };
  /// Plays `recording`; stops with `error` set once more than `wallSeconds` of real time passed.
  static Outcome Run(const Recording& recording, double wallSeconds);
};

}  // namespace rr::app
