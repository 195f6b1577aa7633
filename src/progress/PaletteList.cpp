/*
 * Turns the palette JSON into entries, one for each element of the array, so that palette numbers
 * match positions in the file. Load checks from the outside in: an unreadable file or a wrong top
 * level gives an empty list, while a bad element or slot costs only a warning and keeps its
 * defaults. ParseHex decides whether a slot's text is a usable colour.
 */
#include "progress/PaletteList.h"

#include <cctype>

#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr {

namespace {
// Writes `out` only on success. Each digit multiplies the value so far by 16, so "#0A1f00" becomes
// 0x0A1F00, the 'f' counting as 'f' - 'a' + 10 = 15.
bool ParseHex(const std::string& text, Color& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned v = 0;
  for (size_t i = 1; i < 7; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    v = v * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(text[i]))
                                           ? text[i] - '0'
                                           : std::tolower(static_cast<unsigned char>(text[i])) - 'a' + 10);
  }
  out = Color::FromHex(v);
  return true;
}
}  // namespace

std::vector<PaletteEntry> PaletteList::Load(const std::string& path) {
  std::vector<PaletteEntry> list;
  JsonError error;
  std::optional<nlohmann::json> doc = JsonFile::Read(path, &error);
  if (!doc) {
    Log::Warning(error.ToString() + "; no palettes");
    return list;
  }
  auto arr = doc->is_object() ? doc->find("palettes") : doc->end();
  // The order matters: `arr` may be dereferenced only once it is known not to be the end iterator.
  if (!doc->is_object() || arr == doc->end() || !arr->is_array()) {
    Log::Warning(path + ": expected {\"palettes\": [...]}; no palettes");
    return list;
  }
  for (size_t i = 0; i < arr->size(); ++i) {
    const nlohmann::json& e = (*arr)[i];
    PaletteEntry entry;
    entry.name = "palette " + std::to_string(i);
    if (!e.is_object()) {
      Log::Warning(path + ": " + entry.name + " is not an object; it shows the key greys");
      // Kept although broken: skipping it would shift every later palette down by one number.
      list.push_back(entry);
      continue;
    }
    if (auto n = e.find("name"); n != e.end() && n->is_string()) entry.name = n->get<std::string>();
    if (auto s = e.find("colourVisionSafe"); s != e.end() && s->is_boolean()) entry.colourVisionSafe = s->get<bool>();
    for (size_t slot = 0; slot < kKeyGreyCount; ++slot) {
      auto c = e.find(SLOT_KEYS[slot]);
      Color parsed;
      if (c != e.end() && c->is_string() && ParseHex(c->get<std::string>(), parsed)) {
        entry.palette.slots[slot] = parsed;
      } else {
        Log::Warning(path + ": palette \"" + entry.name + "\": \"" + SLOT_KEYS[slot] + "\" = " +
                     (c == e.end() ? std::string("(missing)") : c->dump()) +
                     " is not \"#RRGGBB\"; the slot keeps its key grey");
      }
    }
    list.push_back(std::move(entry));
  }
  return list;
}

std::vector<PaletteEntry> PaletteList::LoadDefault() { return Load(Paths::Asset(FILE)); }

}  // namespace rr
