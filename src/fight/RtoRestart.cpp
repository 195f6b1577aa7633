/*
 * Asks once per update whether R went down and reloads the active scene.
 */
#include "fight/RtoRestart.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace rr {

void RtoRestart::OnUpdate() {
  if (Input::GetKeyDown(Key::R)) world().LoadScene(world().activeScene());
}

}  // namespace rr
