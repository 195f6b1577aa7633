#include "ui/CreditsData.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"

namespace rr {

namespace {
constexpr std::pair<const char*, CreditsStyle> kStyles[] = {
    {"title", CreditsStyle::Title}, {"heading", CreditsStyle::Heading}, {"name", CreditsStyle::Name},
    {"licence", CreditsStyle::Licence}, {"gap", CreditsStyle::Gap}, {"end", CreditsStyle::End},
};

std::optional<CreditsStyle> StyleNamed(const std::string& name) {
  for (const auto& [n, s] : kStyles)
    if (name == n) return s;
  return std::nullopt;
}

// The problem with one entry, or empty when it reads.
std::string ReadLine(const nlohmann::json& v, CreditsLine& line) {
  if (!v.is_object()) return "expected an object";
  for (const auto& [k, _] : v.items())
    if (k != "style" && k != "key" && k != "text") return Format("unknown key \"{0}\"", k);
  if (!v.contains("style") || !v["style"].is_string()) return "expected \"style\" (a string)";
  const std::optional<CreditsStyle> style = StyleNamed(v["style"].get<std::string>());
  if (!style) return Format("unknown style \"{0}\"", v["style"].get<std::string>());
  line.style = *style;
  for (const char* k : {"key", "text"})
    if (v.contains(k) && (!v[k].is_string() || v[k].get<std::string>().empty()))
      return Format("\"{0}\" must be a text that is not empty", k);
  line.key = v.value("key", "");
  line.text = v.value("text", "");
  if (line.style == CreditsStyle::Gap) return line.key.empty() && line.text.empty() ? "" : "a gap shows nothing";
  if (line.style == CreditsStyle::Licence) return line.key.empty() && !line.text.empty() ? "" : "a licence takes \"text\" only";
  if (line.key.empty() == line.text.empty()) return "expected one of \"key\" and \"text\"";
  return "";
}
}  // namespace

std::optional<CreditsData> CreditsData::Parse(std::string_view text, const std::string& file,
                                              std::vector<std::string>& problems) {
  JsonError error;
  std::optional<nlohmann::json> doc = JsonFile::Parse(text, file, &error);
  if (!doc) {
    problems.push_back(error.ToString());
    return std::nullopt;
  }
  if (!doc->is_object() || !doc->contains("lines") || !(*doc)["lines"].is_array() || (*doc)["lines"].empty()) {
    problems.push_back(file + ": expected {\"lines\": [...]} with at least one line");
    return std::nullopt;
  }
  const size_t before = problems.size();
  CreditsData data;
  const nlohmann::json& list = (*doc)["lines"];
  for (size_t i = 0; i < list.size(); ++i) {
    CreditsLine line;
    std::string problem = ReadLine(list[i], line);
    const bool last = i + 1 == list.size();
    if (problem.empty() && last != (line.style == CreditsStyle::End))
      problem = last ? "the last line must be the \"end\" line" : "only the last line may be the \"end\" line";
    if (!problem.empty()) problems.push_back(Format("{0}: lines[{1}]: {2}", file, i, problem));
    data.lines.push_back(std::move(line));
  }
  if (problems.size() != before) return std::nullopt;
  return data;
}

std::optional<CreditsData> CreditsData::Load(const std::string& path, std::vector<std::string>& problems) {
  Files::ReadError error;
  std::optional<std::string> text = Files::ReadText(path, &error);
  if (!text) {
    problems.push_back(error.message);
    return std::nullopt;
  }
  return Parse(*text, path, problems);
}

}  // namespace rr
