#include "fight/PreloadScene.h"

#include "platform/core/World.h"

namespace rr {

void PreloadScene::StartLoading(const std::string& sceneName) {
  _asyncOperation = world().LoadSceneAsync(sceneName);
  if (!_asyncOperation) return;  // World::LoadSceneAsync has said which scene is unknown
  _asyncOperation->allowSceneActivation = false;
  StartRoutine(WatchLoad());
}

void PreloadScene::ActivateScene() {
  if (_asyncOperation) _asyncOperation->allowSceneActivation = true;
}

Routine PreloadScene::WatchLoad() {
  // The load reports done only once it has switched in, which ends this scene and this check.
  std::shared_ptr<SceneLoad> load = _asyncOperation;
  while (!load->isDone) co_await NextFrame();
}

}  // namespace rr
