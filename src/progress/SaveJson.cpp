#include "progress/SaveJson.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"

namespace rr::SaveJson {
namespace {

using Json = nlohmann::ordered_json;

// JSON has no numbers for these: they are written as strings, and read back from them.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// A float as the double with the same shortest decimal text, so 0.8f prints "0.8". Read back as
// a double and rounded to a float, that text gives the same float for every float but a few
// (7.038531e-26 lands on a tie between two floats); those print the float's exact value instead,
// so that a dump always reads back as the very same record.
double Printable(float f) {
  double shortest = std::strtod(FloatToString(f).c_str(), nullptr);
  return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

Json Value(int32_t v) { return v; }
Json Value(bool v) { return v; }
Json Value(float v) {
  if (std::isnan(v)) return kNaN;
  if (std::isinf(v)) return v > 0 ? kInfinity : kMinusInfinity;
  return Printable(v);
}

std::string KeyText(PlayerMovementType k) { return ModuleName(k); }
std::string KeyText(PlayerAttackType k) { return ModuleName(k); }
std::string KeyText(int32_t k) { return std::to_string(k); }

// Map keys are unique, so entries are appended without the ordered object's own search for
// the key (linear in its size, which made printing a large map quadratic).
template <class K, class V>
Json MapJson(const OrderedMap<K, V>& map) {
  Json o = Json::object();
  auto& entries = o.get_ref<Json::object_t&>();
  entries.reserve(map.size());
  for (const auto& [k, v] : map) entries.Json::object_t::Container::emplace_back(KeyText(k), Value(v));
  return o;
}

// --- reading ---------------------------------------------------------------------------------

struct Bad {
  std::string message;
};

[[noreturn]] void Fail(const std::string& field, const std::string& what) { throw Bad{"field \"" + field + "\": " + what}; }

int32_t IntOf(const Json& j, const std::string& field) {
  if (!j.is_number_integer()) Fail(field, "expected an integer");
  auto v = j.get<int64_t>();
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    Fail(field, "out of the 32-bit integer range");
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    Fail(field, "out of the 32-bit integer range");
  return static_cast<int32_t>(v);
}

bool BoolOf(const Json& j, const std::string& field) {
  if (!j.is_boolean()) Fail(field, "expected true or false");
  return j.get<bool>();
}

// Same rule as the level scripts: a decimal takes the nearest float, and one that would round to
// infinity does not fit. Infinities and NaN are written as strings, as the dump prints them.
float FloatOf(const Json& j, const std::string& field) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (s == kInfinity) return std::numeric_limits<float>::infinity();
    if (s == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    Fail(field, "expected a number (or \"NaN\", \"Infinity\", \"-Infinity\")");
  }
  if (!j.is_number()) Fail(field, "expected a number");
  if (j.is_number_unsigned()) return static_cast<float>(j.get<uint64_t>());
  if (j.is_number_integer()) return static_cast<float>(j.get<int64_t>());
  double d = j.get<double>();
  constexpr double kOverflow = 0x1.ffffffp+127;  // FLT_MAX + half an ulp: rounds to infinity
  if (!std::isfinite(d) || std::fabs(d) >= kOverflow)
    Fail(field, "the value " + DoubleToString(d) + " does not fit a 32-bit float");
  return std::fabs(d) > static_cast<double>(FLT_MAX) ? std::copysign(FLT_MAX, static_cast<float>(d)) : static_cast<float>(d);
}

void Read(const Json& j, const std::string& f, int32_t& out) { out = IntOf(j, f); }
void Read(const Json& j, const std::string& f, bool& out) { out = BoolOf(j, f); }
void Read(const Json& j, const std::string& f, float& out) { out = FloatOf(j, f); }

std::optional<int32_t> DecimalKey(const std::string& key) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
  if (ec != std::errc() || end != key.data() + key.size() || key.empty()) return std::nullopt;
  return v;
}

std::optional<PlayerMovementType> KeyOf(const std::string& key, PlayerMovementType*) {
  if (auto t = MovementTypeFromString(key)) return t;
  if (auto n = DecimalKey(key)) return static_cast<PlayerMovementType>(*n);
  return std::nullopt;
}
std::optional<PlayerAttackType> KeyOf(const std::string& key, PlayerAttackType*) {
  if (auto t = AttackTypeFromString(key)) return t;
  if (auto n = DecimalKey(key)) return static_cast<PlayerAttackType>(*n);
  return std::nullopt;
}
std::optional<int32_t> KeyOf(const std::string& key, int32_t*) { return DecimalKey(key); }

template <class K, class V>
void ReadMap(const Json& j, const std::string& field, OrderedMap<K, V>& out) {
  if (!j.is_object()) Fail(field, "expected an object");
  OrderedMap<K, V> map;
  map.Reserve(j.size());
  // Two spellings of one key ("Dash" and "0", "7" and "07") are caught here; the set keeps the
  // check linear.
  std::unordered_set<int64_t> seen;
  seen.reserve(j.size());
  for (const auto& [key, value] : j.items()) {
    auto k = KeyOf(key, static_cast<K*>(nullptr));
    if (!k) Fail(field, "unknown key \"" + JsonFile::Quote(key) + "\"");
    V v{};
    Read(value, field + "." + key, v);
    if (!seen.insert(static_cast<int64_t>(*k)).second) Fail(field, "the key \"" + JsonFile::Quote(key) + "\" appears twice");
    map.AppendNew(*k, v);
  }
  out = std::move(map);
}

// Each field once: its name, how to print it and how to read it.
template <class D, class F>
void ForEachField(D& d, F&& f) {
  f("_dmgDoneTotal", d._dmgDoneTotal);
  f("_dmgTakenTotal", d._dmgTakenTotal);
  f("_lastLevelAttemptedIndex", d._lastLevelAttemptedIndex);
  f("_lastLevelAttemptedIndexNotTutorial", d._lastLevelAttemptedIndexNotTutorial);
  f("MAX_RENT", d.MAX_RENT);
  f("_isRenting", d._isRenting);
  f("_rentCount", d._rentCount);
  f("_rentType", d._rentType);
  f("_hasSeenPrivacyPolicy", d._hasSeenPrivacyPolicy);
  f("_hasAcceptedPrivacyPolicy", d._hasAcceptedPrivacyPolicy);
  f("AutoSave", d.AutoSave);
  f("musicVolume", d.musicVolume);
  f("sfxVolume", d.sfxVolume);
  f("language", d.language);
  f("_timePlayed", d._timePlayed);
  f("ability", d.ability);
  f("attack", d.attack);
  f("firstTimeFlag", d.firstTimeFlag);
  f("unlockedMovements", d.unlockedMovements);
  f("unlockedAttacks", d.unlockedAttacks);
  f("timesUsedMovement", d.timesUsedMovement);
  f("timesUsedAttack", d.timesUsedAttack);
  f("everSelectedMovement", d.everSelectedMovement);
  f("everSelectedAttack", d.everSelectedAttack);
  f("hasSeenModuleTutorial", d.hasSeenModuleTutorial);
  f("hasSeenCredits", d.hasSeenCredits);
  f("unlockedSections", d.unlockedSections);
  f("_levelTime", d._levelTime);
  f("_levelDeaths", d._levelDeaths);
  f("paletteId", d.paletteId);
  f("backgroundNoise", d.backgroundNoise);
}

struct Printer {
  Json& out;
  template <class T>
  void operator()(const char* name, const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
      out[name] = v;
    } else if constexpr (std::is_arithmetic_v<T>) {
      out[name] = Value(v);
    } else {
      out[name] = MapJson(v);
    }
  }
};

struct Reader {
  const Json& in;
  template <class T>
  void operator()(const char* name, T& v) {
    auto it = in.find(name);
    if (it == in.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
      if (!it->is_string()) Fail(name, "expected a string");
      v = it->template get<std::string>();
    } else if constexpr (std::is_arithmetic_v<T>) {
      Read(*it, name, v);
    } else {
      ReadMap(*it, name, v);
    }
  }
};

}  // namespace

std::string ToJson(const PlayerData& data) {
  Json out = Json::object();
  ForEachField(data, Printer{out});
  // Text in a save file need not be valid UTF-8; bad sequences print as U+FFFD.
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<PlayerData> FromJson(std::string_view text, std::string* error) {
  JsonError jsonError;
  std::optional<Json> parsed = JsonFile::ParseOrdered(text, "", &jsonError);
  if (!parsed) {
    if (error) *error = jsonError.Detail();
    return std::nullopt;
  }
  const Json& in = *parsed;
  if (!in.is_object()) {
    if (error) *error = "expected one JSON object";
    return std::nullopt;
  }
  PlayerData d;
  d.LoadDefaultSettings();
  try {
    // Unknown fields first, so that a typo is reported as such.
    for (const auto& item : in.items()) {
      const std::string& key = item.key();
      bool known = false;
      ForEachField(d, [&](const char* name, auto&) { known = known || key == name; });
      if (!known) Fail(JsonFile::Quote(key), "unknown field");
    }
    ForEachField(d, Reader{in});
  } catch (const Bad& bad) {
    if (error) *error = bad.message;
    return std::nullopt;
  }
  return d;
}

}  // namespace rr::SaveJson
