// PreloadScene: the background load of the level-loading scene. It owns the running load
// (`_asyncOperation`), started held back from switching, watches it once a frame until it is
// done, and lets it switch in on request.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rr {

struct SceneLoad;

class PreloadScene : public Component {
 public:
  /// Starts loading `sceneName` in the background, held back from switching. An unknown scene
  /// is an error naming it, and nothing loads.
  void StartLoading(const std::string& sceneName);
  /// Lets the held-back scene switch in (at the end of this frame). Nothing when no load runs.
  void ActivateScene();

  /// The running load, or nullptr.
  const SceneLoad* asyncOperation() const { return _asyncOperation.get(); }

 private:
  Routine WatchLoad();

  std::shared_ptr<SceneLoad> _asyncOperation;
};

}  // namespace rr
