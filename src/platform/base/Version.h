// Version: what this build of the game is, for every place that shows it (--version, the
// manual page and the package are made from the same project version): the project version
// and, for a build from a git checkout, the commit it was built from.
#pragma once

#include <string>

namespace rr::Version {

/// The project version, "0.1.0".
const char* Number();
/// The commit the build was made from (ten hex digits), or "" outside a git checkout.
const char* Commit();
/// "0.1.0 (git 0123456789)", or "0.1.0" without a commit.
std::string Text();

}  // namespace rr::Version
