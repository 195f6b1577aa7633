#include "platform/base/Version.h"

#include "BuildVersion.h"  // generated in the build folder

namespace rr::Version {

const char* Number() { return RIMRIDER_VERSION; }
const char* Commit() { return RIMRIDER_GIT_COMMIT; }

std::string Text() {
  std::string text = Number();
  if (*Commit()) text += std::string(" (git ") + Commit() + ")";
  return text;
}

}  // namespace rr::Version
