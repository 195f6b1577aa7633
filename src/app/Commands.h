// Tool subcommands of the rimrider executable. Each takes the words after its own name
// ("rimrider level check DIR" calls LevelCommand({"check", "DIR"})) and returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace rr::app {

/// "rimrider level check DIR": validates a level folder's phase files.
int LevelCommand(const std::vector<std::string>& args);
/// "rimrider level solve ..." / "rimrider level report ...": the level solver (args start
/// with "solve" or "report").
int SolveCommand(const std::vector<std::string>& args);
/// "rimrider save dump FILE" / "rimrider save write JSON OUT": the save inspector.
int SaveCommand(const std::vector<std::string>& args);
/// "rimrider map check FILE": validates a map file.
int MapCommand(const std::vector<std::string>& args);
/// "rimrider video info FILE": decodes a clip and prints its size, frame count and length.
int VideoCommand(const std::vector<std::string>& args);

}  // namespace rr::app
