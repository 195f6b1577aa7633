#include "fight/BossShape.h"

#include <cmath>
#include <cstdint>
#include <set>

#include <nlohmann/json.hpp>

#include "fight/BossPathGenerator.h"
#include "platform/base/Files.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"

namespace rr {

using nlohmann::json;

namespace {
constexpr int kMinCorners = 3;       // a polygon needs three corners
constexpr int kMaxCorners = 360;     // more than this is no longer a shape anyone can see
constexpr int kMaxSize = 1000;       // world units; the screen is about 40 wide
constexpr size_t kMaxPivots = 1024;  // a hand-made outline is a few dozen points
}  // namespace

std::optional<BossShape> BossShape::Parse(std::string_view text, const std::string& file, std::string* error,
                                          std::vector<std::string>* notices) {
  JsonError jsonError;
  KeyPlaces places;
  std::optional<json> parsed = JsonFile::Parse(text, file, &jsonError, &places);
  if (!parsed) {
    if (error) *error = jsonError.ToString();
    return std::nullopt;
  }
  const json& doc = *parsed;
  auto where = [&](const std::string& key) { return JsonFile::KeyAt(file, places, key); };
  auto fail = [&](const std::string& key, const std::string& message) -> std::optional<BossShape> {
    if (error) *error = (key.empty() ? file : where(key)) + ": " + message;
    return std::nullopt;
  };
  if (!doc.is_object()) return fail("", "expected an object {\"size\", \"rotation\", \"numVertex\", ...}");

  static const std::set<std::string> kKeys = {"size",     "rotation",   "numVertex", "lineWidth",
                                              "totalTime", "isTutorial", "customLine", "lineType",
                                              "closeLoop", "pivotPoints"};
  for (const auto& item : doc.items())
    if (!kKeys.count(item.key())) {
      std::string notice = where(item.key()) + " is not a boss shape key; skipped";
      if (notices) notices->push_back(std::move(notice));
      else Log::Warning(notice);
    }

  BossShape shape;
  auto number = [&](const char* key, float& out, bool required, float lo, float hi,
                    const char* what) -> bool {
    auto it = doc.find(key);
    if (it == doc.end()) {
      if (required && error) *error = where(key) + ": missing";
      return !required;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
      if (error) *error = where(key) + ": expected " + what;
      return false;
    }
    out = static_cast<float>(it->get<double>());
    return true;
  };
  auto whole = [&](const char* key, int& out, int lo, int hi, const char* what) -> bool {
    auto it = doc.find(key);
    if (it == doc.end()) {
      if (error) *error = where(key) + ": missing";
      return false;
    }
    if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
      if (error) *error = where(key) + ": expected " + what;
      return false;
    }
    out = static_cast<int>(it->get<int64_t>());
    return true;
  };
  auto flag = [&](const char* key, bool& out) -> bool {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_boolean()) {
      if (error) *error = where(key) + ": expected true or false";
      return false;
    }
    out = it->get<bool>();
    return true;
  };

  if (!whole("size", shape.size, 1, kMaxSize, "the polygon radius as a whole number of world units from 1 up"))
    return std::nullopt;
  if (!number("rotation", shape.rotation, true, -1e6f, 1e6f, "the first corner's angle in degrees"))
    return std::nullopt;
  if (!whole("numVertex", shape.numVertex, kMinCorners, kMaxCorners, "the polygon's corner count, 3 to 360"))
    return std::nullopt;
  if (!number("lineWidth", shape.lineWidth, false, 0.001f, 100.0f, "the outline width in world units, above 0"))
    return std::nullopt;
  if (!number("totalTime", shape.totalTime, false, 0.0f, 600.0f, "the build time in seconds, from 0 up"))
    return std::nullopt;
  if (!flag("isTutorial", shape.isTutorial) || !flag("customLine", shape.customLine) ||
      !flag("closeLoop", shape.closeLoop))
    return std::nullopt;

  if (auto it = doc.find("lineType"); it != doc.end()) {
    if (*it == "Straight") shape.lineType = LineType::Straight;
    else if (*it == "Curve") shape.lineType = LineType::Curve;
    else return fail("lineType", "expected \"Straight\" or \"Curve\"");
  }

  if (auto it = doc.find("pivotPoints"); it != doc.end()) {
    if (!it->is_array() || it->size() > kMaxPivots)
      return fail("pivotPoints", "expected a list of at most 1024 points [x, y]");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& p = (*it)[i];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
          !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>()) ||
          std::fabs(p[0].get<double>()) > 1e6 || std::fabs(p[1].get<double>()) > 1e6)
        return fail("pivotPoints", "point " + std::to_string(i) + ": expected [x, y] in world units");
      shape.pivotPoints.emplace_back(static_cast<float>(p[0].get<double>()), static_cast<float>(p[1].get<double>()));
    }
  }
  if (shape.customLine) {
    size_t needed = shape.lineType == LineType::Curve ? 3 : (shape.closeLoop ? 3 : 2);
    if (shape.pivotPoints.size() < needed)
      return fail("pivotPoints", "a " + std::string(shape.lineType == LineType::Curve ? "curved" : (shape.closeLoop ? "closed" : "open")) +
                                     " custom outline needs at least " + std::to_string(needed) + " points");
  }
  return shape;
}

std::optional<BossShape> BossShape::Load(const std::string& path, std::string* error, const std::string& shownName,
                                         std::vector<std::string>* notices) {
  const std::string& name = shownName.empty() ? path : shownName;
  Files::ReadError readError;
  std::optional<std::string> text = Files::ReadText(path, &readError);
  if (!text) {
    if (error) *error = name + ": " + readError.reason;
    return std::nullopt;
  }
  return Parse(*text, name, error, notices);
}

void BossShape::ApplyTo(BossPathGenerator& g) const {
  g.size = size;
  g.rotation = rotation;
  g.numVertex = numVertex;
  // The file's lineWidth is the width at zoom 1; the generator derives the current width from it.
  g.defaultLineWidth = lineWidth;
  g.totalTime = totalTime;
  g.isTutorial = isTutorial;
  g.customLine = customLine;
  g.lineType = lineType;
  g.closeLoop = closeLoop;
  g.pivotPoints = pivotPoints;
}

}  // namespace rr
