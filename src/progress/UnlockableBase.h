// UnlockableBase: one unlock the map's designer attaches to a level node, a cluster entry or
// the module unlocker, as a small data record with a display name for the log. Its kinds
// (UnlockableLevel, UnlockableAbility, UnlockableAttack, UnlockablePalette) each say what
// Unlock() changes in the player data; they own nothing else. Made from the map file's unlock
// entries (MakeUnlockable).
#pragma once

#include <memory>
#include <string>

namespace rr {

class DataManager;
struct UnlockSpec;

class UnlockableBase {
 public:
  std::string name;  // display name, used in log lines

  virtual ~UnlockableBase() = default;
  /// Applies the unlock to the live player data.
  virtual void Unlock(DataManager& data) const = 0;
};

/// Applies `unlock`; one that cannot be applied (a palette) is logged as an error naming
/// `owner` and the unlock, and false is returned.
bool ApplyUnlock(const UnlockableBase& unlock, DataManager& data, const std::string& owner);

/// The kind an authored unlock entry names.
std::shared_ptr<const UnlockableBase> MakeUnlockable(const UnlockSpec& spec);

}  // namespace rr
