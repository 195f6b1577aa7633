#include "fight/LevelFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/base/Paths.h"

namespace rr {

namespace fs = std::filesystem;

namespace {

// Lower-case copy, for spotting near-miss phase file names.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string LevelFolderForScene(const std::string& sceneName) { return Paths::Asset("levels/" + sceneName); }

std::vector<std::string> FindPhaseFiles(const std::string& dir, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return std::vector<std::string>{};
  };
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return fail(dir + ": not a level folder");

  std::map<long, std::string> byPhase;
  fs::directory_iterator it(dir, ec);
  if (ec) return fail(dir + ": cannot list the folder: " + ec.message());
  for (const fs::directory_entry& e : it) {
    std::string name = e.path().filename().string();
    std::string lower = Lower(name);
    if (lower.rfind("phase", 0) != 0 || lower.size() < 10 || lower.substr(lower.size() - 5) != ".json") continue;
    std::string digits = name.substr(5, name.size() - 10);
    bool exact = name.rfind("phase", 0) == 0 && name.substr(name.size() - 5) == ".json" && !digits.empty() &&
                 digits.size() <= 6 && std::all_of(digits.begin(), digits.end(), ::isdigit) &&
                 (digits == "0" || digits[0] != '0');
    if (!exact) return fail(dir + "/" + name + ": phase files are named phase0.json, phase1.json, ...");
    byPhase[std::stol(digits)] = e.path().string();
  }
  if (byPhase.empty()) return fail(dir + ": No json files found");

  std::vector<std::string> files;
  for (const auto& [phase, path] : byPhase) {
    if (phase != static_cast<long>(files.size()))
      return fail(dir + "/phase" + std::to_string(files.size()) + ".json: missing (phases are numbered from 0 without gaps)");
    files.push_back(path);
  }
  return files;
}

}  // namespace rr
