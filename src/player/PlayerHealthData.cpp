/*
 * Turns the health JSON into a checked record or an error text. Load reads the file and passes its
 * text to Parse, which checks the keys one by one and returns the record only when all of them
 * pass, so a caller does not see a partly filled one.
 */
#include "player/PlayerHealthData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/JsonFile.h"

namespace rr {

using nlohmann::json;

namespace {
constexpr double kMaxHp = 1000;       // hit points; far beyond any design
constexpr double kMaxSeconds = 600;   // seconds
}  // namespace

std::optional<PlayerHealthData> PlayerHealthData::Parse(std::string_view text, const std::string& file,
                                                        std::string* error) {
  auto fail = [&](const std::string& message) -> std::optional<PlayerHealthData> {
    if (error) *error = file + ": " + message;
    return std::nullopt;
  };
  JsonError jsonError;
  std::optional<json> parsed = JsonFile::Parse(text, file, &jsonError);
  if (!parsed) return fail(jsonError.Detail());
  json& doc = *parsed;
  if (!doc.is_object()) return fail("expected an object {\"maxHp\", \"healCooldown\", \"immunityTime\", ...}");
  PlayerHealthData d;
  // Reads `key` into `out` when it is a number within [lo, hi]; the message otherwise.
  auto number = [&](const char* key, double lo, double hi, auto& out) -> std::optional<std::string> {
    auto it = doc.find(key);
    if (it == doc.end()) return std::string("key \"") + key + "\": missing";
    // The type test comes first because reading a string as a double would throw. Both bounds are
    // allowed values.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi)
      return std::string("key \"") + key + "\": expected a number from " + std::to_string(lo) + " to " +
             std::to_string(hi) + ", got " + it->dump();
    using T = std::remove_reference_t<decltype(out)>;
    // The field's type picks the rule: for the int maxHp, 3 passes, while 3.5 and also 3.0 are
    // refused, since the JSON library stores 3.0 as a floating-point number.
    if constexpr (std::is_integral_v<T>) {
      if (!it->is_number_integer()) return std::string("key \"") + key + "\": expected a whole number, got " + it->dump();
      out = it->get<T>();
    } else {
      out = static_cast<T>(it->get<double>());
    }
    return std::nullopt;
  };
  // All five checks run, in this order, before the loop looks at them, so with several bad keys
  // the first listed is reported. Keys not listed here are ignored.
  for (auto e : {number("maxHp", 1, kMaxHp, d.maxHp), number("healCooldown", 0, kMaxSeconds, d.healCooldown),
                 number("immunityTime", 0, kMaxSeconds, d.immunityTime),
                 number("immunityFlashTime", 0.001, kMaxSeconds, d.immunityFlashTime),
                 number("immunityFlashAlpha", 0, 1, d.immunityFlashAlpha)})
    if (e) return fail(*e);
  return d;
}

std::optional<PlayerHealthData> PlayerHealthData::Load(const std::string& path, std::string* error) {
  std::optional<std::string> text = Files::ReadText(path);
  if (!text) {
    if (error) *error = path + ": cannot read the file";
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

}  // namespace rr
