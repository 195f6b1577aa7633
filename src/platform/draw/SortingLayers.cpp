#include "platform/draw/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/base/Log.h"

namespace rr::SortingLayers {

namespace {
const std::vector<std::string> kDefaultLayers = {"Background",          "BGP_BackgroundShips_Back", "BGP_BackgroundShips_Medium",
                                                  "BGP_BackgroundShips_Front", "BGP_Normal", "DropShadows",
                                                  "Default",             "Highlighter",          "UI"};

std::vector<std::string>& List() {
  static std::vector<std::string> list = kDefaultLayers;
  return list;
}
int gGeneration = 0;
std::set<std::string>& Reported() {
  static std::set<std::string> s;
  return s;
}
}  // namespace

void Define(const std::vector<std::string>& backToFront) {
  List() = backToFront;
  ++gGeneration;
  if (!Exists("Default")) List().push_back("Default");
}

void Reset() {
  List() = kDefaultLayers;
  ++gGeneration;
}

int IndexOf(const std::string& name) {
  const auto& l = List();
  auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) return static_cast<int>(it - l.begin());
  if (Reported().insert(name).second) Log::Warning("Unknown sorting layer '" + name + "': drawn on Default");
  // Define and Reset both leave "Default" in the list, so this search finds it; with the built-in
  // list it gives 2.
  return static_cast<int>(std::find(l.begin(), l.end(), "Default") - l.begin());
}

bool Exists(const std::string& name) { return std::find(List().begin(), List().end(), name) != List().end(); }

const std::vector<std::string>& Names() { return List(); }

int Generation() { return gGeneration; }

}  // namespace rr::SortingLayers
