// UrlOpener: opens a web address in the system's browser. By default it starts `xdg-open` with
// the address as its one argument (posix_spawn, no shell, not waited for); tests replace the
// opener with one that records the address.
#pragma once

#include <functional>
#include <string>

namespace rr::UrlOpener {

using Opener = std::function<void(const std::string& url)>;

/// Opens `url` through the current opener (nothing for an empty address).
void Open(const std::string& url);
/// Replaces the opener; an empty one puts back the default.
void SetOpener(Opener opener);

}  // namespace rr::UrlOpener
