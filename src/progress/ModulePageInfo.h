// ModulePageInfo: what the loadout and module swap screens show of one module: its name and
// text ("UI Text" keys), icon, sample clip (empty until the swap screen plays them), which
// module it is (exactly one of the two types is not Unimplemented), its tutorial level and the
// levels that unlock it. Read from assets/map/modules.json; GetUnlockedStatus() asks the save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/ModuleTypes.h"

namespace rr {

class DataManager;

enum class UnlockStatus { Locked = 0, Unlockable = 1, Unlocked = 2 };

struct ModulePageInfo {
  static constexpr const char* ASSET = "map/modules.json";  // under assets/

  std::string moduleName;  // "UI Text" key
  std::string moduleInfo;  // "UI Text" key
  std::string sampleVideo;           // clip file; empty: no sample yet
  std::string moduleIcon;            // image under assets/, or empty for the drawn icon
  std::string moduleIconBackground;
  PlayerAttackType attackType = PlayerAttackType::Unimplemented;
  PlayerMovementType movementType = PlayerMovementType::Unimplemented;
  int32_t tutorialSceneId = 0;
  std::vector<int32_t> levelIdsToUnlock;

  /// Locked when not owned (or naming no module), Unlockable when owned but never selected,
  /// Unlocked when owned and selected once.
  UnlockStatus GetUnlockedStatus(DataManager& data) const;

  /// Reads the pages; a bad entry is one problem line ("FILE: pages[2]: ...") and is left out.
  static std::vector<ModulePageInfo> Load(const std::string& path, std::vector<std::string>& problems);
};

}  // namespace rr
