#include "platform/audio/SoundCatalog.h"

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr {

namespace {

// "audio/cues.json" gives "audio" and a bare "cues.json" gives ".". "/cues.json" gives an empty
// text, which the "/" added by ReadSection turns back into the root.
std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

const char* const kPriorityNames[] = {"low", "normal", "high"};

// The "voices" and "priority" of a cue entry; false (logged) when one is bad. Music has neither.
bool ReadVoiceRules(const nlohmann::json& e, const char* section, const std::string& where, SoundEntry& s) {
  if (std::string(section) != "cues") return true;
  if (auto v = e.find("voices"); v != e.end()) {
    if (!v->is_number_integer() || v->get<int64_t>() < 1 || v->get<int64_t>() > SoundEntry::kMaxVoices) {
      Log::Error(where + ": \"voices\" must be a whole number from 1 to " + std::to_string(SoundEntry::kMaxVoices));
      return false;
    }
    s.voices = v->get<int>();
  }
  if (auto p = e.find("priority"); p != e.end()) {
    bool known = false;
    for (size_t i = 0; p->is_string() && i < std::size(kPriorityNames); ++i)
      if (p->get<std::string>() == kPriorityNames[i]) {
        s.priority = static_cast<SoundPriority>(i);
        known = true;
      }
    if (!known) {
      Log::Error(where + ": \"priority\" must be \"low\", \"normal\" or \"high\"");
      return false;
    }
  }
  return true;
}

// Reads one section ("cues" or "music"); false if any entry was bad.
bool ReadSection(const nlohmann::json& root, const char* section, const std::string& path,
                 std::vector<SoundEntry>& out) {
  auto it = root.find(section);
  if (it == root.end()) return true;  // a catalog may leave a section out
  if (!it->is_array()) {
    Log::Error(path + ": \"" + section + "\" must be a list of sounds");
    return false;
  }
  bool ok = true;
  const std::string folder = FolderOf(path);
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& e = (*it)[i];
    std::string where = path + ": " + section + " entry " + std::to_string(i);
    if (!e.is_object()) {
      Log::Error(where + " is not an object");
      ok = false;
      continue;
    }
    auto name = e.find("name");
    auto file = e.find("file");
    if (name == e.end() || !name->is_string() || name->get<std::string>().empty()) {
      Log::Error(where + ": missing \"name\" (text)");
      ok = false;
      continue;
    }
    SoundEntry s;
    s.name = name->get<std::string>();
    where += " (\"" + s.name + "\")";
    if (file == e.end() || !file->is_string() || file->get<std::string>().empty()) {
      Log::Error(where + ": missing \"file\" (text)");
      ok = false;
      continue;
    }
    s.path = folder + "/" + file->get<std::string>();
    if (auto v = e.find("volume"); v != e.end()) {
      if (!v->is_number() || v->get<double>() < 0.0 || v->get<double>() > 1.0) {
        Log::Error(where + ": \"volume\" must be a number from 0 to 1");
        ok = false;
        continue;
      }
      s.volume = v->get<float>();
    }
    if (!ReadVoiceRules(e, section, where, s)) {
      ok = false;
      continue;
    }
    if (SoundCatalog::Find(out, s.name) >= 0) {
      Log::Error(where + ": the name is listed twice; the first entry is kept");
      ok = false;
      continue;
    }
    if (!Files::Exists(s.path)) {
      // Kept in the list: the name is known, the sound just stays silent.
      Log::Error(where + ": sound file not found: " + s.path);
      ok = false;
    }
    out.push_back(std::move(s));
  }
  return ok;
}

}  // namespace

SoundCatalog SoundCatalog::Load(const std::string& path, bool* ok) {
  Files::ReadError readError;
  auto text = Files::ReadText(path, &readError);
  if (!text) {
    Log::Error(readError.missing ? "Sound catalog not found: " + path : readError.message);
    if (ok) *ok = false;
    return {};
  }
  return Parse(*text, path, ok);
}

SoundCatalog SoundCatalog::Parse(const std::string& text, const std::string& path, bool* ok) {
  SoundCatalog c;
  JsonError jsonError;
  auto parsed = JsonFile::Parse(text, path, &jsonError);
  if (!parsed) {
    Log::Error(jsonError.ToString());
    if (ok) *ok = false;
    return c;
  }
  const nlohmann::json& root = *parsed;
  if (!root.is_object()) {
    Log::Error(path + ": not a JSON object with \"cues\" and \"music\" lists");
    if (ok) *ok = false;
    return c;
  }
  bool good = ReadSection(root, "cues", path, c.cues);
  // ReadSection stands left of && so that it runs even when the cues had errors; the other way
  // round, one bad cue would leave the music list empty.
  good = ReadSection(root, "music", path, c.music) && good;
  if (ok) *ok = good;
  return c;
}

std::string SoundCatalog::DefaultPath() { return Paths::Asset("audio/cues.json"); }

int SoundCatalog::Find(const std::vector<SoundEntry>& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace rr
