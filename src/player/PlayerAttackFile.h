// PlayerAttackFile: assets/player/attacks.json: the bullet kinds (damage, speed, size and
// level of each "PlayerBullet_*" template) and the PlayerAttackData record of every attack
// type written so far. Every entry is checked at load, and a bad one refuses the file with the
// file and the entry named; a record naming a bullet the file does not define is refused too
// (except the EnergyLaser, GutterWhale and Juggle records, whose templates are their own beam,
// gutters and balls).
//
// RegisterTemplates() registers one template per bullet kind (a disc sprite in the player grey,
// a trigger disc, a body and a PlayerBullet) and the hit effect "PlayerBulletHit".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "player/PlayerAttackData.h"

namespace rr {

struct PlayerBulletKind {
  bool straight = false;   // "class": "PlayerBaseballBullet": flies straight, hurts only the boss
  int damage = 1;
  float speed = 15;        // world units per second
  float radius = 0.2f;     // world units
  int bulletLevel = 1;
};

struct PlayerAttackFile {
  static constexpr const char* FILE = "player/attacks.json";  // under assets/
  static constexpr const char* HIT_VFX = "PlayerBulletHit";    // template of the hit effect

  std::map<std::string, PlayerBulletKind> bullets;
  std::map<PlayerAttackType, PlayerAttackData> attacks;

  static std::optional<PlayerAttackFile> Parse(std::string_view text, const std::string& file, std::string* error);
  static std::optional<PlayerAttackFile> Load(const std::string& path, std::string* error);
  /// The file under assets/, read once per run; on failure a warning and an empty file.
  static const PlayerAttackFile& Default();

  /// The record of `type`, or a default one (a warning once) when the file has none.
  PlayerAttackData RecordFor(PlayerAttackType type) const;
  /// Registers the bullet templates and the hit effect (replacing earlier ones of those names).
  void RegisterTemplates() const;
};

}  // namespace rr
