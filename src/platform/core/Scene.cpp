#include "platform/core/Scene.h"

#include <map>

namespace rr::Scenes {

namespace {
// A function-local static exists from its first use, so other static initialisers may already
// register scenes.
std::map<std::string, Builder>& Registry() {
  static std::map<std::string, Builder> r;
  return r;
}
}  // namespace

void Register(const std::string& name, Builder build) { Registry()[name] = std::move(build); }
void Unregister(const std::string& name) { Registry().erase(name); }
bool Exists(const std::string& name) { return Registry().count(name) != 0; }
const Builder* Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}
std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

}  // namespace rr::Scenes
