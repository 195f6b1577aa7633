#include "fight/FightSettings.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"

namespace rr {

namespace {
constexpr int32_t kMaxHp = 1000000;     // far more than a fight can take
constexpr float kMaxCameraZoom = 20.0f;  // beyond this the arena is a few pixels wide

std::string Shown(const nlohmann::json& value) { return JsonFile::Quote(value.dump()); }
}  // namespace

// Splits the health evenly, with one threshold fewer than there are phases: 4 phases give 75, 50
// and 25. For 0 or 1 phase the loop never runs and the list is empty.
std::vector<float> FightSettings::EvenThresholds(size_t phaseCount) {
  std::vector<float> out;
  for (size_t k = 1; k < phaseCount; ++k)
    out.push_back(100.0f * static_cast<float>(phaseCount - k) / static_cast<float>(phaseCount));
  return out;
}

FightSettings FightSettings::Parse(std::string_view text, const std::string& file, size_t phaseCount,
                                   std::vector<std::string>* badValues, std::vector<std::string>* notices) {
  FightSettings s;
  s.phaseHpValues = EvenThresholds(phaseCount);
  // Without the lists every problem is a warning in the log, which says what the game does
  // instead (`instead`); a list takes the problem alone, for a checker that refuses it.
  auto report = [](std::vector<std::string>* list, std::string line, const char* instead = "") {
    if (list) list->push_back(std::move(line));
    else Log::Warning(line + instead);
  };
  JsonError error;
  KeyPlaces places;
  std::optional<nlohmann::json> doc = JsonFile::Parse(text, file, &error, &places);
  if (!doc || !doc->is_object()) {
    report(badValues, doc ? file + ": expected an object {\"gameType\", \"bossHp\", ...}" : error.ToString(),
           "; the default fight settings are used");
    return s;
  }
  auto where = [&](const std::string& key) { return JsonFile::KeyAt(file, places, key); };
  auto bad = [&](const char* key, const nlohmann::json& value, const char* expected) {
    report(badValues, where(key) + ": " + Shown(value) + " is not " + expected, "; the default is used");
  };
  static const std::set<std::string> kKeys = {"gameType", "bossHp", "phaseHpValues", "cameraZoom", "attack",
                                                "movement"};
  for (const auto& item : doc->items())
    if (!kKeys.count(item.key())) report(notices, where(item.key()) + " is not a fight setting; skipped");
  if (auto it = doc->find("gameType"); it != doc->end()) {
    const std::string name = it->is_string() ? it->get<std::string>() : "";
    if (name == "Campaign") s.gameType = GameType::Campaign;
    else if (name == "Tutorial") s.gameType = GameType::Tutorial;
    else if (name == "DailyChallenge") s.gameType = GameType::DailyChallenge;
    else bad("gameType", *it, "\"Campaign\", \"Tutorial\" or \"DailyChallenge\"");
  }
  if (auto it = doc->find("bossHp"); it != doc->end()) {
    if (it->is_number_integer() && it->get<int64_t>() >= 1 && it->get<int64_t>() <= kMaxHp)
      s.bossHp = static_cast<int32_t>(it->get<int64_t>());
    else
      bad("bossHp", *it, "a whole number of hit points from 1 to 1000000");
  }
  if (auto it = doc->find("phaseHpValues"); it != doc->end()) {
    bool ok = it->is_array();
    std::vector<float> values;
    float previous = 100.0f;
    if (ok)
      for (const auto& v : *it) {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0 || v.get<double>() >= previous) {
          ok = false;
          break;
        }
        previous = static_cast<float>(v.get<double>());
        values.push_back(previous);
      }
    if (ok) s.phaseHpValues = std::move(values);
    else bad("phaseHpValues", *it, "a list of percentages below 100, each lower than the one before and above 0");
  }
  if (auto it = doc->find("attack"); it != doc->end()) {
    const std::optional<PlayerAttackType> type =
        it->is_string() ? AttackTypeFromString(it->get<std::string>()) : std::nullopt;
    if (type && *type != PlayerAttackType::Unimplemented) s.attack = type;
    else bad("attack", *it, "an attack module name (\"Classic\", \"EnergyLaser\", ...)");
  }
  if (auto it = doc->find("movement"); it != doc->end()) {
    const std::optional<PlayerMovementType> type =
        it->is_string() ? MovementTypeFromString(it->get<std::string>()) : std::nullopt;
    // Teleport and Hop have no movement behind them: a ship given one could not move.
    if (type && *type != PlayerMovementType::Teleport && *type != PlayerMovementType::Hop &&
        *type != PlayerMovementType::Unimplemented)
      s.movement = type;
    else
      bad("movement", *it, "a movement module name (\"Classic\", \"Dash\", \"Ghost\", \"Reverse\", \"Triple\")");
  }
  if (auto it = doc->find("cameraZoom"); it != doc->end()) {
    if (it->is_number() && it->get<double>() > 0 && it->get<double>() <= kMaxCameraZoom)
      s.cameraZoom = static_cast<float>(it->get<double>());
    else
      bad("cameraZoom", *it, "a zoom above 0 and at most 20");
  }
  if (s.phaseHpValues.size() + 1 != phaseCount && phaseCount > 0) {
    const size_t reached = s.phaseHpValues.size() + 1;  // phases the thresholds lead through
    report(badValues, where("phaseHpValues") + ": " + std::to_string(s.phaseHpValues.size()) + " phase thresholds for " +
                          std::to_string(phaseCount) + " phase files; " +
                          (reached > phaseCount ? "a phase change past the last file has no moves"
                                                : "phase" + std::to_string(reached) + ".json and after are never reached"));
  }
  return s;
}

FightSettings FightSettings::Load(const std::string& dir, size_t phaseCount, const std::string& shownName) {
  const std::string path = dir + "/" + FILE_NAME;
  const std::string& shown = shownName.empty() ? path : shownName;
  if (!Files::Exists(path)) {
    FightSettings s;
    s.phaseHpValues = EvenThresholds(phaseCount);
    return s;
  }
  Files::ReadError readError;
  std::optional<std::string> text = Files::ReadText(path, &readError);
  if (!text) {
    Log::Warning(shown + ": " + readError.reason + "; the default fight settings are used");
    FightSettings s;
    s.phaseHpValues = EvenThresholds(phaseCount);
    return s;
  }
  return Parse(*text, shown, phaseCount);
}

}  // namespace rr
