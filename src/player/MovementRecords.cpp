/*
 * Turns the JSON text of the ship's movement tuning into a typed set of records, or into one error
 * message. Load reads a file and hands its text to Parse, which fills a local set in a fixed order
 * and gives up at the first bad key, so a caller receives a complete set or nothing. The lambdas
 * inside Parse check a number, a curve or a whole record and answer with an error text, where an
 * empty optional means success. Default keeps one set for the whole run.
 */
#include "player/MovementRecords.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr {

using nlohmann::json;

namespace {
// Also bounds ghostOffset, in both directions, so changing it moves more than the speed limits.
constexpr float kMaxSpeed = 1000;  // perimeter units per second; far beyond anything playable
constexpr float kMaxTime = 600;    // seconds

// The type test must come first: get<double>() on a string or an array throws in nlohmann::json,
// and a bad file has to end in a message, not an exception.
bool Finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }
}  // namespace

// `error` may be null, and it is written only on failure. All values go into the local `r`, so a
// file that fails halfway leaves nothing behind.
std::optional<MovementRecords> MovementRecords::Parse(std::string_view text, const std::string& file,
                                                      std::string* error) {
  // An empty key means the fault concerns the document as a whole. With the key "base" the text
  // reads: file: key "base": message. The return type lets a caller write `return fail(...)`.
  auto fail = [&](const std::string& key, const std::string& message) -> std::optional<MovementRecords> {
    if (error) *error = file + (key.empty() ? "" : ": key \"" + key + "\"") + ": " + message;
    return std::nullopt;
  };
  JsonError jsonError;
  std::optional<json> parsed = JsonFile::Parse(text, file, &jsonError);
  if (!parsed) return fail("", jsonError.Detail());
  const json& doc = *parsed;
  if (!doc.is_object()) return fail("", "expected an object {\"base\", \"classic\", \"introPath\"}");

  MovementRecords r;
  // A number of a record, within [lo, hi].
  auto number = [&](const json& record, const std::string& path, const char* key, float& out, float lo,
                    float hi) -> std::optional<std::string> {
    // The result is the error text, so nullopt means the number was stored. Both bounds are
    // inclusive and are tested on the double, before the value is narrowed to float; `out` keeps
    // its old value on failure.
    auto it = record.find(key);
    std::string name = path + "." + key;
    if (it == record.end()) return "key \"" + name + "\": missing";
    if (!Finite(*it) || it->get<double>() < lo || it->get<double>() > hi)
      return "key \"" + name + "\": expected a number from " + std::to_string(lo) + " to " + std::to_string(hi);
    out = static_cast<float>(it->get<double>());
    return std::nullopt;
  };
  // A missing key and a value of another type both give nullptr. The pointer leads into `parsed`,
  // so it is valid only while Parse runs.
  auto object = [&](const char* key) -> const json* {
    auto it = doc.find(key);
    return it != doc.end() && it->is_object() ? &*it : nullptr;
  };

  // A curve of a record: points [t, value] with t growing from 0 to 1.
  auto readCurve = [&](const json& record, const std::string& path, const char* key,
                       AnimationCurve& out) -> std::optional<std::string> {
    std::string name = path + "." + key;
    // A single point cannot be at t = 0 and t = 1 at once, hence the minimum of two.
    auto curve = record.find(key);
    if (curve == record.end() || !curve->is_array() || curve->size() < 2)
      return "key \"" + name + "\": expected at least two points [t, value] from t = 0 to t = 1";
    std::vector<Vector2> keys;
    for (size_t i = 0; i < curve->size(); ++i) {
      const json& p = (*curve)[i];
      // The array and size tests guard p[0] and p[1]; indexing a const json array past its end is
      // undefined.
      if (!p.is_array() || p.size() != 2 || !Finite(p[0]) || !Finite(p[1]))
        return "key \"" + name + "\": point " + std::to_string(i) + ": expected [t, value]";
      Vector2 k{static_cast<float>(p[0].get<double>()), static_cast<float>(p[1].get<double>())};
      // Growth is strict, so no two points share a t: for t = 0, 0.5, 0.5, 1 the point 2 is
      // refused because 0.5 <= 0.5. The comparison uses the float values, so two numbers that
      // round to the same float count as equal.
      if (k.x < 0 || k.x > 1 || (!keys.empty() && k.x <= keys.back().x))
        return "key \"" + name + "\": point " + std::to_string(i) + ": t must grow from 0 to 1";
      keys.push_back(k);
    }
    // The list holds at least two points here, so front() and back() exist. Comparing exactly
    // works because 0 and 1 have exact float values.
    if (keys.front().x != 0 || keys.back().x != 1)
      return "key \"" + name + "\": the first point must be at t = 0 and the last at t = 1";
    // The curve is assigned only after every point has passed.
    out = AnimationCurve::Smooth(keys);
    return std::nullopt;
  };
  // The numbers of one ability's record, each within its range.
  struct Field {
    const char* key;
    // Points at a member of `r`, which outlives each readRecord call.
    float* out;
    float lo, hi;
  };
  auto readRecord = [&](const char* name, std::initializer_list<Field> fields,
                        std::initializer_list<std::pair<const char*, AnimationCurve*>> curves) -> std::optional<std::string> {
    // Numbers are read before curves, each in the order listed, and the first error ends the
    // record. Members read before that error are already set, which does no harm because the whole
    // set is then dropped.
    const json* record = object(name);
    if (!record) return "key \"" + std::string(name) + "\": expected an object";
    for (const Field& f : fields)
      if (auto e = number(*record, name, f.key, *f.out, f.lo, f.hi)) return e;
    for (auto [key, curve] : curves)
      if (auto e = readCurve(*record, name, key, *curve)) return e;
    return std::nullopt;
  };

  const json* base = object("base");
  if (!base) return fail("base", "expected an object {\"baseSpeed\", \"bonusSpeed\", \"speedUpTime\", \"speedUpCurve\"}");
  // baseSpeed may be zero, but the other two start at 0.001, so a zero is refused for them.
  for (auto [key, field, lo, hi] : {std::tuple{"baseSpeed", &r.base.baseSpeed, 0.0f, kMaxSpeed},
                                    std::tuple{"bonusSpeed", &r.base.bonusSpeed, 0.001f, kMaxSpeed},
                                    std::tuple{"speedUpTime", &r.base.speedUpTime, 0.001f, kMaxTime}})
    if (auto e = number(*base, "base", key, *field, lo, hi)) {
      // The text from `number` already names the full key, such as "base.baseSpeed", so it is
      // prefixed with the file only; fail() would add a second key.
      if (error) *error = file + ": " + *e;
      return std::nullopt;
    }
  if (auto e = readCurve(*base, "base", "speedUpCurve", r.base.speedUpCurve)) {
    if (error) *error = file + ": " + *e;
    return std::nullopt;
  }

  const json* classic = object("classic");
  if (!classic) return fail("classic", "expected an object {\"hitSpeedLoss\", \"abilityStartSpeedLoss\"}");
  // Both losses are limited to the range 0 to 1, ends included.
  for (auto [key, field] : {std::pair{"hitSpeedLoss", &r.classic.hitSpeedLoss},
                            std::pair{"abilityStartSpeedLoss", &r.classic.abilityStartSpeedLoss}})
    if (auto e = number(*classic, "classic", key, *field, 0.0f, 1.0f)) {
      if (error) *error = file + ": " + *e;
      return std::nullopt;
    }

  constexpr float kMaxEnergy = 10000;
  MovementDataDash& d = r.dash;
  MovementDataGhost& g = r.ghost;
  MovementDataReverse& v = r.reverse;
  MovementDataTriple& t = r.triple;
  // `bad` holds the first error among the ability records. Each later step runs only while it is
  // empty, so a fault in dash is not overwritten by one in ghost.
  std::optional<std::string> bad = readRecord(
      "dash",
      {{"maxEnergy", &d.maxEnergy, 0.001f, kMaxEnergy}, {"energyRecoverRate", &d.energyRecoverRate, 0, kMaxEnergy},
       {"energyConsumption", &d.energyConsumption, 0, kMaxEnergy}, {"dashSpeed", &d.dashSpeed, 0, kMaxSpeed},
       {"dashAttackSpeed", &d.dashAttackSpeed, 0.001f, kMaxTime}, {"hitSpeedLoss", &d.hitSpeedLoss, 0, 1},
       {"abilityStartSpeedLoss", &d.abilityStartSpeedLoss, 0, 1}, {"abilityEndSpeedLoss", &d.abilityEndSpeedLoss, 0, 1}},
      {});
  if (!bad)
    bad = readRecord("ghost",
                     {{"immunityTime", &g.immunityTime, 0, kMaxTime}, {"hitSpeedLoss", &g.hitSpeedLoss, 0, 1},
                      {"abilityStartSpeedLoss", &g.abilityStartSpeedLoss, 0, 1},
                      {"abilityEndSpeedLoss", &g.abilityEndSpeedLoss, 0, 1},
                      {"ghostBaseSpeed", &g.ghostBaseSpeed, 0, kMaxSpeed},
                      {"ghostBonusSpeed", &g.ghostBonusSpeed, 0.001f, kMaxSpeed},
                      {"ghostSpeedUpTime", &g.ghostSpeedUpTime, 0.001f, kMaxTime},
                      {"ghostOffset", &g.ghostOffset, -kMaxSpeed, kMaxSpeed}},
                     {{"ghostSpeedUpCurve", &g.ghostSpeedUpCurve}});
  if (!bad) {
    // No null check is needed: `bad` is empty only if readRecord has just found "ghost" to be an
    // object.
    const json* ghost = object("ghost");
    auto it = ghost->find("ghost");
    if (it == ghost->end() || !it->is_string() || it->get<std::string>().empty())
      bad = "key \"ghost.ghost\": expected the name of the ghost's template";
    else
      g.ghost = it->get<std::string>();
  }
  // The three times here must be above zero except immunityTime, where 0 is accepted; the modifier
  // may go up to 10, unlike the losses, which stop at 1.
  if (!bad)
    bad = readRecord("reverse",
                     {{"immunityTime", &v.immunityTime, 0, kMaxTime}, {"hitSpeedLoss", &v.hitSpeedLoss, 0, 1},
                      {"abilityStartSpeedLoss", &v.abilityStartSpeedLoss, 0, 1},
                      {"abilityEndSpeedLoss", &v.abilityEndSpeedLoss, 0, 1},
                      {"reverseBaseSpeed", &v.reverseBaseSpeed, 0, kMaxSpeed},
                      {"reverseMaxSpeed", &v.reverseMaxSpeed, 0, kMaxSpeed},
                      {"reverseBoostSpeedMax", &v.reverseBoostSpeedMax, 0, kMaxSpeed},
                      {"reverseStopTime", &v.reverseStopTime, 0.001f, kMaxTime},
                      {"reverseChargeTime", &v.reverseChargeTime, 0.001f, kMaxTime},
                      {"reverseBoostDegradeTime", &v.reverseBoostDegradeTime, 0.001f, kMaxTime},
                      {"normalisedSpeedModifier", &v.normalisedSpeedModifier, 0, 10}},
                     {{"reverseSpeedDownCurve", &v.reverseSpeedDownCurve}});
  // boostDegradeTime may be 0 here, while timeToApplyBoost may not.
  if (!bad)
    bad = readRecord("triple",
                     {{"hitSpeedLoss", &t.hitSpeedLoss, 0, 1}, {"firstGearBoost", &t.firstGearBoost, 0, 10},
                      {"secondGearBoost", &t.secondGearBoost, 0, 10}, {"boostDegradeTime", &t.boostDegradeTime, 0, kMaxTime},
                      {"maxSpeed", &t.maxSpeed, 0, kMaxSpeed}, {"timeToApplyBoost", &t.timeToApplyBoost, 0.001f, kMaxTime}},
                     {{"tripleSpeedDownCurve", &t.tripleSpeedDownCurve}});
  // Errors of all four ability records meet here; their texts already carry the key, so only the
  // file is added.
  if (bad) {
    if (error) *error = file + ": " + *bad;
    return std::nullopt;
  }

  auto path = doc.find("introPath");
  // An empty list is refused, so a parsed set has at least one waypoint.
  if (path == doc.end() || !path->is_array() || path->empty())
    return fail("introPath", "expected a list of waypoints [x, y]");
  for (size_t i = 0; i < path->size(); ++i) {
    const json& p = (*path)[i];
    if (!p.is_array() || p.size() != 2 || !Finite(p[0]) || !Finite(p[1]))
      return fail("introPath", "waypoint " + std::to_string(i) + ": expected [x, y]");
    // The file gives x and y only; z is set to 0.
    r.introPath.emplace_back(static_cast<float>(p[0].get<double>()), static_cast<float>(p[1].get<double>()), 0.0f);
  }
  return r;
}

// `path` is used both to open the file and as the name shown in Parse's messages.
std::optional<MovementRecords> MovementRecords::Load(const std::string& path, std::string* error) {
  std::optional<std::string> text = Files::ReadText(path);
  if (!text) {
    if (error) *error = path + ": cannot read the file";
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

// The first call does the loading and later calls return the same object, so the reference stays
// valid and edits to the file show only in the next run.
const MovementRecords& MovementRecords::Default() {
  static std::unique_ptr<MovementRecords> records;
  if (!records) {
    std::string error;
    std::optional<MovementRecords> loaded = Load(Paths::Asset(ASSET), &error);
    if (!loaded) Log::Error(error + " (the built-in movement values are used)");
    // A failed load is stored as a default-constructed set too, so the file is not tried again and
    // the error is logged once.
    records = std::make_unique<MovementRecords>(loaded ? std::move(*loaded) : MovementRecords{});
  }
  return *records;
}

}  // namespace rr
