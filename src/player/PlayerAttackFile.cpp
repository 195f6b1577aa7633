#include "player/PlayerAttackFile.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "presentation/GameGreys.h"
#include "platform/base/Files.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/PlayerBullet.h"
#include "player/attacks/PlayerBaseballBullet.h"

namespace rr {

using nlohmann::json;

namespace {
constexpr double kMaxDamage = 100000;   // hit points per bullet
constexpr double kMaxSpeed = 1000;      // world units per second
constexpr double kMaxRadius = 10;       // world units
// Keeps intervals above zero; at this limit a stage asks for at most 100 shots per second.
constexpr double kMinInterval = 0.01;   // seconds between shots
constexpr double kMaxInterval = 60;     // seconds between shots
constexpr int kHitParticles = 10;       // particles of a hit effect
constexpr float kHitLifetime = 0.35f;   // seconds
}  // namespace

std::optional<PlayerAttackFile> PlayerAttackFile::Parse(std::string_view text, const std::string& file,
                                                        std::string* error) {
  auto fail = [&](const std::string& where, const std::string& message) -> std::optional<PlayerAttackFile> {
    if (error) *error = file + ": " + (where.empty() ? "" : "entry \"" + where + "\": ") + message;
    return std::nullopt;
  };
  JsonError jsonError;
  std::optional<json> parsed = JsonFile::Parse(text, file, &jsonError);
  if (!parsed) return fail("", jsonError.Detail());
  json& doc = *parsed;
  if (!doc.is_object() || !doc.contains("bullets") || !doc["bullets"].is_object() || !doc.contains("attacks") ||
      !doc["attacks"].is_object())
    return fail("", "expected an object {\"bullets\": {...}, \"attacks\": {...}}");

  // A number at `key` of `o` within [lo, hi]; the message when it is not.
  auto number = [](const json& o, const char* key, double lo, double hi, bool whole, double& out) -> std::string {
    auto it = o.find(key);
    if (it == o.end()) return std::string("key \"") + key + "\": missing";
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo ||
        it->get<double>() > hi || (whole && !it->is_number_integer()))
      return std::string("key \"") + key + "\": expected " + (whole ? "a whole number" : "a number") + " from " +
             std::to_string(lo) + " to " + std::to_string(hi) + ", got " + it->dump();
    out = it->get<double>();
    return {};
  };

  PlayerAttackFile f;
  for (auto& [name, b] : doc["bullets"].items()) {
    if (!b.is_object()) return fail("bullets." + name, "expected an object");
    PlayerBulletKind k;
    double v = 0;
    for (auto [key, lo, hi, whole] : {std::tuple{"damage", 1.0, kMaxDamage, true}, std::tuple{"speed", 0.1, kMaxSpeed, false},
                                      std::tuple{"radius", 0.01, kMaxRadius, false},
                                      std::tuple{"bulletLevel", 0.0, 100.0, true}}) {
      if (std::string e = number(b, key, lo, hi, whole, v); !e.empty()) return fail("bullets." + name, e);
      if (std::string_view(key) == "damage") k.damage = static_cast<int>(v);
      else if (std::string_view(key) == "speed") k.speed = static_cast<float>(v);
      else if (std::string_view(key) == "radius") k.radius = static_cast<float>(v);
      else k.bulletLevel = static_cast<int>(v);
    }
    if (auto it = b.find("class"); it != b.end()) {
      if (!it->is_string() || (*it != "PlayerBullet" && *it != "PlayerBaseballBullet"))
        return fail("bullets." + name, "key \"class\": expected \"PlayerBullet\" or \"PlayerBaseballBullet\", got " + it->dump());
      k.straight = *it == "PlayerBaseballBullet";
    }
    f.bullets[name] = k;
  }
  for (auto& [name, a] : doc["attacks"].items()) {
    std::string where = "attacks." + name;
    std::optional<PlayerAttackType> type = AttackTypeFromString(name);
    if (!type || *type == PlayerAttackType::Unimplemented) return fail(where, "not an attack type");
    if (!a.is_object()) return fail(where, "expected an object");
    PlayerAttackData d;
    d.attackType = *type;
    for (auto [key, out] : {std::pair{"slowBulletTemplate", &d.slowBulletTemplate},
                            std::pair{"mediumBulletTemplate", &d.mediumBulletTemplate},
                            std::pair{"fastBulletTemplate", &d.fastBulletTemplate},
                            std::pair{"boostedBulletTemplate", &d.boostedBulletTemplate}}) {
      auto it = a.find(key);
      if (it == a.end() || !it->is_string()) return fail(where, std::string("key \"") + key + "\": expected a bullet name");
      // The laser's beam, the gutters and the juggle balls are templates of their own.
      const bool firesBullets = *type != PlayerAttackType::EnergyLaser && *type != PlayerAttackType::GutterWhale &&
                                *type != PlayerAttackType::Juggle;
      if (firesBullets && !f.bullets.count(it->get<std::string>()))
        return fail(where, std::string("key \"") + key + "\": no bullet \"" + it->get<std::string>() + "\" in \"bullets\"");
      *out = it->get<std::string>();
    }
    double v = 0;
    for (auto [key, out] : {std::pair{"slowBulletTimeToShoot", &d.slowBulletTimeToShoot},
                            std::pair{"mediumBulletTimeToShoot", &d.mediumBulletTimeToShoot},
                            std::pair{"fastBulletTimeToShoot", &d.fastBulletTimeToShoot},
                            std::pair{"boostedBulletTimeToShoot", &d.boostedBulletTimeToShoot}}) {
      if (std::string e = number(a, key, kMinInterval, kMaxInterval, false, v); !e.empty()) return fail(where, e);
      *out = static_cast<float>(v);
    }
    if (auto it = a.find("extraObj"); it != a.end()) {
      if (!it->is_string()) return fail(where, "key \"extraObj\": expected a template name");
      d.extraObj = it->get<std::string>();
    }
    f.attacks[*type] = d;
  }
  return f;
}

// An unreadable file and a faulty one both give nullopt; the text in `error` tells them apart.
std::optional<PlayerAttackFile> PlayerAttackFile::Load(const std::string& path, std::string* error) {
  std::optional<std::string> text = Files::ReadText(path);
  if (!text) {
    if (error) *error = path + ": cannot read the file";
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

const PlayerAttackFile& PlayerAttackFile::Default() {
  // The initializer of a static local runs once, on the first call, so a failure is remembered as
  // well: the empty file stays for the rest of the run and the warning appears once.
  static const PlayerAttackFile file = [] {
    std::string error;
    if (auto f = Load(Paths::Asset(FILE), &error)) return *f;
    Log::Warning("PlayerAttackFile: " + error + "; no attack is tuned");
    return PlayerAttackFile{};
  }();
  return file;
}

PlayerAttackData PlayerAttackFile::RecordFor(PlayerAttackType type) const {
  auto it = attacks.find(type);
  if (it != attacks.end()) return it->second;
  static std::set<PlayerAttackType> reported;
  // insert() reports true only for a type not seen before, which limits the warning to one per
  // type across all files.
  if (reported.insert(type).second)
    Log::Warning("PlayerAttackFile: no record for the attack " + std::string(ToString(type)) + "; it fires nothing");
  // The template names stay empty, so SpawnBullet returns no bullet for this record; the intervals
  // keep their default of 1 second.
  PlayerAttackData d;
  d.attackType = type;
  return d;
}

void PlayerAttackFile::RegisterTemplates() const {
  for (const auto& [name, kind] : bullets) {
    PlayerBulletKind k = kind;
    Templates::Register({name, [k](GameObject& root) {
                           auto* sprite = root.AddComponent<SpriteRenderer>();
                           sprite->shape = Shape::Circle(k.radius);
                           sprite->color = KeyColor(GameGreys::Player);
                           root.AddComponent<CircleCollider2D>()->SetRadius(k.radius);
                           root.GetComponent<CircleCollider2D>()->SetTrigger(true);
                           root.AddComponent<Rigidbody2D>();
                           if (k.straight) {
                             auto* bullet = root.AddComponent<PlayerBaseballBullet>();
                             bullet->damage = k.damage;
                             bullet->speed = k.speed;
                             bullet->hitVFX = HIT_VFX;
                             return;
                           }
                           auto* bullet = root.AddComponent<PlayerBullet>();
                           bullet->damage = k.damage;
                           bullet->speed = k.speed;
                           bullet->bulletLevel = k.bulletLevel;
                           bullet->hitVFX = HIT_VFX;
                         }});
  }
  Templates::Register({HIT_VFX, [](GameObject& root) {
                         auto* burst = root.AddComponent<ParticleBurst>();
                         burst->count = kHitParticles;
                         burst->lifetime = kHitLifetime;
                         burst->destroyWhenDone = true;
                       }});
}

}  // namespace rr
