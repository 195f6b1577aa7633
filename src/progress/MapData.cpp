#include "progress/MapData.h"

#include <cmath>
#include <deque>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "fight/LevelLookup.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"

namespace rr {

using nlohmann::json;

namespace {

// Where things are in the text. nlohmann-json keeps no positions, so one pass over the text
// finds the line of every top-level key and of every element of a top-level array.
struct TextLines {
  std::map<std::string, size_t> keyLine;                    // top-level key -> line
  std::map<std::string, std::vector<size_t>> elementLines;  // top-level array -> line of each element

  explicit TextLines(std::string_view text) {
    size_t line = 1;
    int depth = 0;
    std::string lastKey;   // the last string read at depth 1
    std::string arrayKey;  // the top-level array being walked
    bool expectValue = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\n') ++line;
      if (c == '"') {
        std::string s;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
          if (text[i] == '\\') ++i;
          else if (text[i] == '\n') ++line;
          else s += text[i];
        }
        if (depth == 1 && !expectValue) {
          lastKey = s;
          keyLine.emplace(s, line);
        }
        continue;
      }
      if (c == ':' && depth == 1) expectValue = true;
      if (c == ',' && depth == 1) expectValue = false;
      if (c == '{' || c == '[') {
        if (depth == 1 && c == '[') arrayKey = lastKey;
        if (depth == 2 && !arrayKey.empty()) elementLines[arrayKey].push_back(line);
        ++depth;
      } else if (c == '}' || c == ']') {
        --depth;
        if (depth == 1) arrayKey.clear();
      }
    }
  }
  size_t Key(const std::string& k) const {
    auto it = keyLine.find(k);
    return it == keyLine.end() ? 0 : it->second;
  }
  size_t Element(const std::string& k, size_t i) const {
    auto it = elementLines.find(k);
    return it == elementLines.end() || i >= it->second.size() ? Key(k) : it->second[i];
  }
};

class Reader {
 public:
  Reader(const std::string& file, std::vector<std::string>& problems) : _file(file), _problems(problems) {}

  void Problem(size_t line, const std::string& entry, const std::string& what) {
    std::string s = _file;
    if (line > 0) s += ": line " + std::to_string(line);
    if (!entry.empty()) s += ": " + entry;
    _problems.push_back(s + ": " + what);
  }

  std::optional<int32_t> Int(const json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    const int64_t n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(n);
  }
  std::optional<Vector2> Pair(const json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    const float x = v[0].get<float>(), y = v[1].get<float>();
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return Vector2{x, y};
  }

  // {"level": 5} | {"level": 41, "isCluster": true} | {"movement": "Dash"} | {"attack": "Reload"}
  // | {"palette": 3}
  std::optional<UnlockSpec> Unlock(const json& v, size_t line, const std::string& entry) {
    UnlockSpec u;
    if (!v.is_object()) {
      Problem(line, entry, "expected {\"level\": ID}, {\"movement\": NAME}, {\"attack\": NAME} or {\"palette\": N}");
      return std::nullopt;
    }
    if (auto it = v.find("level"); it != v.end()) {
      auto id = Int(*it);
      if (!id) return Bad(line, entry, "\"level\" = " + it->dump() + " is not a level id");
      u.kind = UnlockSpec::Kind::Level;
      u.levelId = *id;
      u.isCluster = v.value("isCluster", false);
      u.name = "Unlock Level " + std::to_string(*id);
    } else if (auto it = v.find("movement"); it != v.end()) {
      auto type = it->is_string() ? MovementTypeFromString(it->get<std::string>()) : std::nullopt;
      if (!type || *type == PlayerMovementType::Unimplemented)
        return Bad(line, entry, "\"movement\" = " + it->dump() + " is not a movement module");
      u.kind = UnlockSpec::Kind::Movement;
      u.movementType = *type;
      u.name = "Unlock " + std::string(ToString(*type));
    } else if (auto it = v.find("attack"); it != v.end()) {
      auto type = it->is_string() ? AttackTypeFromString(it->get<std::string>()) : std::nullopt;
      if (!type || *type == PlayerAttackType::Unimplemented)
        return Bad(line, entry, "\"attack\" = " + it->dump() + " is not an attack module");
      u.kind = UnlockSpec::Kind::Attack;
      u.playerAttack = *type;
      u.name = "Unlock " + std::string(ToString(*type)) + " Attack";
    } else if (auto it = v.find("palette"); it != v.end()) {
      auto n = Int(*it);
      if (!n) return Bad(line, entry, "\"palette\" = " + it->dump() + " is not a palette number");
      u.kind = UnlockSpec::Kind::Palette;
      u.palette = *n;
      u.name = "Unlock Palette " + std::to_string(*n);
    } else {
      return Bad(line, entry, "names no level, movement, attack or palette");
    }
    return u;
  }

  std::vector<UnlockSpec> Unlocks(const json& owner, size_t line, const std::string& entry) {
    std::vector<UnlockSpec> out;
    auto it = owner.find("unlocks");
    if (it == owner.end()) return out;
    if (!it->is_array()) {
      Problem(line, entry, "\"unlocks\" is not a list");
      return out;
    }
    for (size_t i = 0; i < it->size(); ++i)
      if (auto u = Unlock((*it)[i], line, entry + " unlocks[" + std::to_string(i) + "]")) out.push_back(*u);
    return out;
  }

 private:
  std::nullopt_t Bad(size_t line, const std::string& entry, const std::string& what) {
    Problem(line, entry, what);
    return std::nullopt;
  }
  const std::string& _file;
  std::vector<std::string>& _problems;
};

std::string NodeEntry(size_t i, int32_t id) { return Format("nodes[{0}] (level {1})", i, id); }

}  // namespace

const MapNodeSpec* MapData::FindNode(int32_t levelId) const {
  for (const MapNodeSpec& n : nodes)
    if (n.levelId == levelId) return &n;
  return nullptr;
}

const MapClusterSpec* MapData::ClusterOf(int32_t levelId) const {
  for (const MapClusterSpec& c : clusters)
    for (int32_t id : c.nodes)
      if (id == levelId) return &c;
  return nullptr;
}

int32_t MapData::SectionAt(int32_t levelId) const {
  for (const MapNumberedLevel& s : sections)
    if (s.levelId == levelId) return s.number;
  return 0;
}

int32_t MapData::UpcomingUpdateAt(int32_t levelId) const {
  for (const MapNumberedLevel& s : upcomingUpdates)
    if (s.levelId == levelId) return s.number;
  return 0;
}

bool MapData::IsModuleTutorial(int32_t levelId) const {
  for (int32_t id : moduleTutorialLevels)
    if (id == levelId) return true;
  return false;
}

std::optional<MapData> MapData::Parse(std::string_view text, const std::string& file, const LevelLookup& table,
                                      std::vector<std::string>& problems) {
  Reader r(file, problems);
  JsonError jsonError;
  std::optional<json> parsed = JsonFile::Parse(text, file, &jsonError);
  if (!parsed) {
    problems.push_back(jsonError.ToString());
    return std::nullopt;
  }
  const json& doc = *parsed;
  if (!doc.is_object()) {
    r.Problem(0, "", "expected an object {\"nodes\": [...], \"clusters\": [...], ...}");
    return std::nullopt;
  }
  const TextLines lines(text);
  MapData map;
  map.file = file;

  // The special levels first: an upcoming-update node is allowed to name a level the table
  // does not hold yet.
  auto numbered = [&](const char* key, const char* numberKey, std::vector<MapNumberedLevel>& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) return r.Problem(lines.Key(key), key, "is not a list");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& e = (*it)[i];
      auto n = e.is_object() && e.contains(numberKey) ? r.Int(e[numberKey]) : std::nullopt;
      auto l = e.is_object() && e.contains("level") ? r.Int(e["level"]) : std::nullopt;
      if (!n || !l) {
        r.Problem(lines.Element(key, i), Format("{0}[{1}]", key, i),
                  Format("expected {\"{0}\": N, \"level\": ID}", numberKey));
        continue;
      }
      out.push_back({*n, *l});
    }
  };
  numbered("sections", "section", map.sections);
  numbered("upcomingUpdates", "update", map.upcomingUpdates);
  if (auto it = doc.find("moduleTutorials"); it != doc.end()) {
    if (it->is_array()) {
      for (const json& e : *it) {
        if (auto id = r.Int(e)) map.moduleTutorialLevels.push_back(*id);
        else r.Problem(lines.Key("moduleTutorials"), "moduleTutorials", e.dump() + " is not a level id");
      }
    } else {
      r.Problem(lines.Key("moduleTutorials"), "moduleTutorials", "is not a list");
    }
  }
  if (auto it = doc.find("endOfGame"); it != doc.end()) {
    if (auto id = r.Int(*it)) map.endOfGameLevel = *id;
    else r.Problem(lines.Key("endOfGame"), "endOfGame", it->dump() + " is not a level id");
  }

  // Nodes.
  auto nodesIt = doc.find("nodes");
  if (nodesIt == doc.end() || !nodesIt->is_array()) {
    r.Problem(lines.Key("nodes"), "nodes", "expected the list of level nodes");
    return std::nullopt;
  }
  std::set<int32_t> ids;
  for (size_t i = 0; i < nodesIt->size(); ++i) {
    const json& v = (*nodesIt)[i];
    const size_t line = lines.Element("nodes", i);
    auto id = v.is_object() && v.contains("level") ? r.Int(v["level"]) : std::nullopt;
    if (!id) {
      r.Problem(line, Format("nodes[{0}]", i), "\"level\" is missing or not a level id; the node is left out");
      continue;
    }
    const std::string entry = NodeEntry(i, *id);
    if (!ids.insert(*id).second) {
      r.Problem(line, entry, "a second node of the same level; it is left out");
      continue;
    }
    MapNodeSpec n;
    n.levelId = *id;
    n.line = line;
    if (auto p = v.contains("position") ? r.Pair(v["position"]) : std::nullopt) n.position = *p;
    else r.Problem(line, entry, "\"position\" is missing or not [x, y]; the node sits at (0, 0)");
    if (v.contains("difficulty")) {
      if (auto d = r.Int(v["difficulty"])) n.difficulty = *d;
      else r.Problem(line, entry, "\"difficulty\" = " + v["difficulty"].dump() + " is not a whole number");
    }
    const LevelInfo* row = table.Find(*id);
    if (v.contains("scene")) {
      if (v["scene"].is_string()) n.sceneName = v["scene"].get<std::string>();
      else r.Problem(line, entry, "\"scene\" is not a scene name");
    } else if (row) {
      n.sceneName = row->sceneName;
    }
    if (!row && !map.UpcomingUpdateAt(*id))
      r.Problem(line, entry, Format("level {0} is not in the level table", *id));
    if (auto it = v.find("next"); it != v.end()) {
      if (it->is_array()) {
        for (const json& e : *it)
          if (auto next = r.Int(e)) n.nextNodes.push_back(*next);
          else r.Problem(line, entry, "\"next\": " + e.dump() + " is not a level id");
      } else {
        r.Problem(line, entry, "\"next\" is not a list of level ids");
      }
    }
    n.unlocks = r.Unlocks(v, line, entry);
    if (auto it = v.find("forceLoadout"); it != v.end()) {
      auto attack = it->is_object() && it->contains("attack") && (*it)["attack"].is_string()
                        ? AttackTypeFromString((*it)["attack"].get<std::string>())
                        : std::nullopt;
      auto move = it->is_object() && it->contains("movement") && (*it)["movement"].is_string()
                      ? MovementTypeFromString((*it)["movement"].get<std::string>())
                      : std::nullopt;
      if (attack && move) {
        n.forceLoadout = true;
        n.playerAttack = *attack;
        n.playerMovement = *move;
      } else {
        r.Problem(line, entry, "\"forceLoadout\" = " + it->dump() + " is not {\"attack\": NAME, \"movement\": NAME}");
      }
    }
    if (v.contains("palette")) {
      if (auto p = r.Int(v["palette"])) n.applyPalette = *p;
      else r.Problem(line, entry, "\"palette\" = " + v["palette"].dump() + " is not a palette number");
    }
    if (v.contains("cameraOffset")) {
      if (auto p = r.Pair(v["cameraOffset"])) {
        n.overrideCameraOffset = true;
        n.cameraOffset = *p;
      } else {
        r.Problem(line, entry, "\"cameraOffset\" is not [x, y]");
      }
    }
    map.nodes.push_back(std::move(n));
  }
  if (!map.FindNode(TUTORIAL_LEVEL)) {
    r.Problem(lines.Key("nodes"), "nodes", "the map has no node for the tutorial (level 0)");
    return std::nullopt;
  }

  // Lines to nodes that are not there are dropped.
  for (size_t i = 0; i < map.nodes.size(); ++i) {
    MapNodeSpec& n = map.nodes[i];
    std::vector<int32_t> kept;
    for (int32_t next : n.nextNodes) {
      if (map.FindNode(next)) kept.push_back(next);
      else r.Problem(n.line, NodeEntry(i, n.levelId), Format("next node {0} is not on the map", next));
    }
    n.nextNodes = kept;
  }

  // Clusters.
  if (auto it = doc.find("clusters"); it != doc.end() && it->is_array()) {
    std::set<int32_t> clustered;
    for (size_t i = 0; i < it->size(); ++i) {
      const json& v = (*it)[i];
      const size_t line = lines.Element("clusters", i);
      MapClusterSpec c;
      c.line = line;
      c.name = v.is_object() && v.contains("name") && v["name"].is_string() ? v["name"].get<std::string>()
                                                                             : Format("Cluster_{0}", i);
      const std::string entry = Format("clusters[{0}] ({1})", i, c.name);
      if (!v.is_object() || !v.contains("nodes") || !v["nodes"].is_array()) {
        r.Problem(line, entry, "expected {\"name\", \"nodes\": [level ids], \"unlocks\", \"unlocksText\"}");
        continue;
      }
      for (const json& e : v["nodes"]) {
        auto id = r.Int(e);
        if (!id || !map.FindNode(*id)) {
          r.Problem(line, entry, "node " + e.dump() + " is not on the map");
        } else if (!clustered.insert(*id).second) {
          r.Problem(line, entry, Format("node {0} is already in another cluster", *id));
        } else {
          c.nodes.push_back(*id);
        }
      }
      c.unlocks = r.Unlocks(v, line, entry);
      if (auto t = v.find("unlocksText"); t != v.end() && t->is_array())
        for (const json& e : *t) c.unlocksText.push_back(e.is_string() ? e.get<std::string>() : e.dump());
      if (c.unlocks.size() != c.unlocksText.size()) r.Problem(line, entry, UNLOCK_TEXT_MISMATCH);
      if (c.unlocks.size() > c.nodes.size())
        r.Problem(line, entry,
                  Format("unlock entry {0} needs {0} completed nodes but the cluster has {1}; it never applies",
                         c.unlocks.size(), c.nodes.size()));
      map.clusters.push_back(std::move(c));
    }
  } else if (it != doc.end()) {
    r.Problem(lines.Key("clusters"), "clusters", "is not a list");
  }

  // The module unlocker.
  if (auto it = doc.find("moduleUnlocker"); it != doc.end()) {
    const size_t line = lines.Key("moduleUnlocker");
    if (!it->is_object()) {
      r.Problem(line, "moduleUnlocker", "expected {\"unlocks\": [...], \"unlockCount\": [...]}");
    } else {
      map.moduleUnlocks = r.Unlocks(*it, line, "moduleUnlocker");
      if (auto c = it->find("unlockCount"); c != it->end() && c->is_array()) {
        for (const json& e : *c) {
          if (auto n = r.Int(e)) map.moduleUnlockCount.push_back(*n);
          else r.Problem(line, "moduleUnlocker", "unlockCount: " + e.dump() + " is not a whole number");
        }
      }
      if (map.moduleUnlocks.size() != map.moduleUnlockCount.size()) {
        r.Problem(line, "moduleUnlocker", MODULE_UNLOCK_MISMATCH);
        const size_t n = std::min(map.moduleUnlocks.size(), map.moduleUnlockCount.size());
        map.moduleUnlocks.resize(n);
        map.moduleUnlockCount.resize(n);
      }
    }
  }

  // Every node must be reachable from the tutorial's along the map's lines (either way, and
  // between neighbours of a cluster), or the cursor can never get there.
  std::map<int32_t, std::vector<int32_t>> links;
  for (const MapNodeSpec& n : map.nodes)
    for (int32_t next : n.nextNodes) {
      links[n.levelId].push_back(next);
      links[next].push_back(n.levelId);
    }
  for (const MapClusterSpec& c : map.clusters)
    for (size_t i = 1; i < c.nodes.size(); ++i) {
      links[c.nodes[i - 1]].push_back(c.nodes[i]);
      links[c.nodes[i]].push_back(c.nodes[i - 1]);
    }
  std::set<int32_t> reached{TUTORIAL_LEVEL};
  std::deque<int32_t> todo{TUTORIAL_LEVEL};
  while (!todo.empty()) {
    const int32_t at = todo.front();
    todo.pop_front();
    for (int32_t next : links[at])
      if (reached.insert(next).second) todo.push_back(next);
  }
  for (size_t i = 0; i < map.nodes.size(); ++i)
    if (!reached.count(map.nodes[i].levelId))
      r.Problem(map.nodes[i].line, NodeEntry(i, map.nodes[i].levelId), "cannot be reached from the tutorial's node");
  return map;
}

std::optional<MapData> MapData::Load(const std::string& path, const LevelLookup& table,
                                     std::vector<std::string>& problems) {
  Files::ReadError readError;
  std::optional<std::string> text = Files::ReadText(path, &readError);
  if (!text) {
    problems.push_back(readError.message);
    return std::nullopt;
  }
  return Parse(*text, path, table, problems);
}

}  // namespace rr
