// The rimrider command line: the game itself, the headless runner and the tool subcommands
// ("level check", "save dump", ...). Main() returns the process exit status.
#pragma once

namespace rr::app {
int Main(int argc, char** argv);
}
