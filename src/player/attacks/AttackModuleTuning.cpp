#include "player/attacks/AttackModuleTuning.h"

#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"

namespace rr {

namespace {
constexpr float kMostSeconds = 600;    // far beyond any design
constexpr float kMostDamage = 100000;  // hit points
constexpr float kMostSpeed = 1000;     // units per second
constexpr float kMostWidth = 10;       // world units
constexpr int kMostLasers = 10;
constexpr int kMostAmmo = 100;         // shots in one box stage
}  // namespace

AttackModuleTuning AttackModuleTuning::Load(const std::string& path) {
  AttackModuleTuning t;
  const TuningFile f = TuningFile::Load(path);

  LaserTuning& l = t.laser;
  l.damageCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});
  f.Whole("laser", "maxLasers", 1, kMostLasers, l.maxLasers);
  f.Number("laser", "firstSpawnTime", 0, kMostSeconds, l.firstSpawnTime);
  f.Number("laser", "timerAddPerLaser", 0, kMostSeconds, l.timerAddPerLaser);
  f.Number("laser", "minTimeToSpawnPowerUp", 0, kMostSeconds, l.minTimeToSpawnPowerUp);
  f.Number("laser", "maxTimeToSpawnPowerUp", 0, kMostSeconds, l.maxTimeToSpawnPowerUp);
  f.Number("laser", "minDamage", 0, kMostDamage, l.minDamage);
  f.Number("laser", "maxDamage", 0, kMostDamage, l.maxDamage);
  f.Number("laser", "minWidth", 0, kMostWidth, l.minWidth);
  f.Number("laser", "maxWidth", 0, kMostWidth, l.maxWidth);
  f.Number("laser", "bonusWidthPerLaser", 0, kMostWidth, l.bonusWidthPerLaser);
  f.Curve("laser", "damageCurve", l.damageCurve);

  FlurryTuning& fl = t.flurry;
  for (size_t i = 0; i < fl.ammoCountStages.size(); ++i)
    f.Whole("flurry", "ammoStage" + std::to_string(i), 0, kMostAmmo, fl.ammoCountStages[i]);
  f.Number("flurry", "timeToChangeStage", 0.01f, kMostSeconds, fl.timeToChangeStage);
  f.Number("flurry", "movementSpeed", 0, kMostSpeed, fl.movementSpeed);

  GutterTuning& g = t.gutter;
  for (int i = 0; i < 3; ++i) {
    int d = g.damage[i];
    f.Whole("gutter", "damage" + std::to_string(i + 1), 1, static_cast<int>(kMostDamage), d);
    g.damage[i] = d;
  }
  f.Number("gutter", "speed", 0.1f, kMostSpeed, g.speed);
  f.Number("gutter", "timeToGrow", 0.01f, kMostSeconds, g.timeToGrow);
  f.Number("gutter", "timeToFlyToAttackZone", 0.01f, kMostSeconds, g.timeToFlyToAttackZone);
  JuggleTuning& j = t.juggle;
  j.throwCurveX = AnimationCurve::Linear({{0, 0}, {1, 1}});
  j.throwCurveY = AnimationCurve::EaseInOut(0, 0, 1, 1);
  f.Whole("juggle", "nonPermanentStartingBullets", 0, kMostAmmo, j.nonPermanentStartingBullets);
  f.Whole("juggle", "mainDamage", 1, static_cast<int>(kMostDamage), j.mainDamage);
  f.Whole("juggle", "secondaryDamage", 1, static_cast<int>(kMostDamage), j.secondaryDamage);
  f.Number("juggle", "launchSpeed", 0.1f, kMostSpeed, j.launchSpeed);
  f.Number("juggle", "reboundSpeed", 0.1f, kMostSpeed, j.reboundSpeed);
  f.Pair("juggle", "throwPosition", -kMostWidth, kMostWidth, j.throwPosition);
  f.Pair("juggle", "animationOffset", -kMostWidth, kMostWidth, j.animationOffset);
  f.Number("juggle", "timeToDestroy", 0.01f, kMostSeconds, j.timeToDestroy);
  f.Curve("juggle", "throwCurveX", j.throwCurveX);
  f.Curve("juggle", "throwCurveY", j.throwCurveY);
  return t;
}

const AttackModuleTuning& AttackModuleTuning::Authored() {
  static const AttackModuleTuning t = Load(Paths::Asset(FILE));
  return t;
}

}  // namespace rr
