#include "platform/base/UrlOpener.h"

#include <spawn.h>
#include <sys/types.h>

#include <utility>

#include "platform/base/Log.h"

extern char** environ;

namespace rr::UrlOpener {

namespace {
void SpawnXdgOpen(const std::string& url) {
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // The child is left to the system: xdg-open hands the address on and exits.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
    Log::Warning("Could not open " + url + ": xdg-open did not start");
}

Opener& Current() {
  static Opener opener;
  return opener;
}
}  // namespace

void Open(const std::string& url) {
  if (url.empty()) return;
  if (Current()) Current()(url);
  else SpawnXdgOpen(url);
}

void SetOpener(Opener opener) { Current() = std::move(opener); }

}  // namespace rr::UrlOpener
