// Scene registry: named scenes, each built by a registered builder function that creates the
// scene's objects in the current World. World::LoadScene / LoadSceneAsync switch between them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rr {

class World;

namespace Scenes {
using Builder = std::function<void(World&)>;
/// Registers (or replaces) the scene `name`.
void Register(const std::string& name, Builder build);
/// Forgets the scene `name` (tests, tools); nothing when there is none.
void Unregister(const std::string& name);
bool Exists(const std::string& name);
/// The builder of `name`, or nullptr.
const Builder* Find(const std::string& name);
std::vector<std::string> Names();
}  // namespace Scenes

}  // namespace rr
