/*
 * Scans a level folder into phase files sorted by number plus a list of problems, and offers that
 * scan in a strict form. ScanPhaseFiles reads the directory once and goes on past misnamed files
 * and gaps, so a caller can report them together. FindPhaseFiles runs the same scan but hands out
 * paths only if it found no problem.
 */
#include "fight/LevelFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/base/Paths.h"

namespace rr {

namespace fs = std::filesystem;

namespace {

// Six digits keep the number at 999999 or below, so std::stoi cannot overflow an int.
constexpr size_t kMaxPhaseDigits = 6;  // digits of a phase number

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The digits of "phase<digits>.json" in letter case `name` already has; nullopt for other names.
std::optional<std::string> PhaseDigits(const std::string& name) {
  // The shortest match, "phase0.json", has 11 characters; checking the length first also keeps
  // both substr calls within the name.
  if (name.size() < 11 || name.rfind("phase", 0) != 0 || name.substr(name.size() - 5) != ".json") return std::nullopt;
  std::string digits = name.substr(5, name.size() - 10);
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
  return digits;
}

}  // namespace

std::string LevelFolderForScene(const std::string& sceneName) { return Paths::Asset("levels/" + sceneName); }

PhaseFileScan ScanPhaseFiles(const std::string& dir) {
  PhaseFileScan scan;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    scan.problems.push_back(dir + ": not a level folder");
    return scan;
  }
  fs::directory_iterator it(dir, ec);
  if (ec) {
    scan.problems.push_back(dir + ": cannot list the folder: " + ec.message());
    return scan;
  }
  std::vector<std::string> misnamed;
  for (const fs::directory_entry& e : it) {
    std::string name = e.path().filename().string();
    std::optional<std::string> digits = PhaseDigits(name);
    // "0" and "10" pass, while "00", "01" and seven-digit numbers fall through to the misnamed
    // check.
    if (digits && digits->size() <= kMaxPhaseDigits && (*digits == "0" || (*digits)[0] != '0')) {
      scan.phases.push_back({std::stoi(*digits), e.path().string()});
      continue;
    }
    // Not a phase file. Only a name that is one but for case or leading zeros is an error.
    if (PhaseDigits(Lower(name))) misnamed.push_back(name);
  }
  // Directory order is unspecified, so sorting keeps the messages, and the first one
  // FindPhaseFiles reports, the same between runs.
  std::sort(misnamed.begin(), misnamed.end());
  for (const std::string& name : misnamed)
    scan.problems.push_back(dir + "/" + name + ": phase files are named phase0.json, phase1.json, ...");
  // Sorting by number puts phase10 after phase2, which sorting by path would not.
  std::sort(scan.phases.begin(), scan.phases.end(), [](const auto& a, const auto& b) { return a.number < b.number; });

  if (scan.phases.empty() && misnamed.empty()) scan.problems.push_back(dir + ": No json files found");
  int expected = 0;
  for (const PhaseFileScan::Phase& p : scan.phases) {
    // With phases 0, 1 and 4, expected is 2 when 4 comes up, and the message reads "phase2.json to
    // phase3.json: missing".
    if (p.number > expected) {
      std::string first = dir + "/phase" + std::to_string(expected) + ".json";
      std::string range = p.number == expected + 1 ? first : first + " to phase" + std::to_string(p.number - 1) + ".json";
      scan.problems.push_back(range + ": missing (phases are numbered from 0 without gaps)");
    }
    expected = p.number + 1;
  }
  return scan;
}

std::vector<std::string> FindPhaseFiles(const std::string& dir, std::string* error) {
  PhaseFileScan scan = ScanPhaseFiles(dir);
  if (!scan.problems.empty()) {
    if (error) *error = scan.problems.front();
    return {};
  }
  std::vector<std::string> files;
  for (const PhaseFileScan::Phase& p : scan.phases) files.push_back(p.path);
  return files;
}

}  // namespace rr
