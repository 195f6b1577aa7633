// Fuzzes the reading of a sound catalog (assets/audio/cues.json): any text gives a catalog
// whose entries are well-formed (a name, a path, a volume in 0..1) and unique by name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/audio/SoundCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  rr::SoundCatalog c = rr::SoundCatalog::Parse(text, "/nonexistent/cues.json");
  for (const auto* list : {&c.cues, &c.music})
    for (size_t i = 0; i < list->size(); ++i) {
      const rr::SoundEntry& e = (*list)[i];
      if (e.name.empty() || e.path.empty() || !(e.volume >= 0.0f && e.volume <= 1.0f)) std::abort();
      if (rr::SoundCatalog::Find(*list, e.name) != static_cast<int>(i)) std::abort();
    }
  return 0;
}
