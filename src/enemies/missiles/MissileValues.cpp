/*
 * Fills a value set from the tuning file over the defaults of its members, then shares one copy
 * with the templates.
 */
#include "enemies/missiles/MissileValues.h"

#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"

namespace rr {

MissileValues MissileValues::Read(const TuningFile& v) {
  MissileValues m;
  // The two numbers are the accepted range; sizes and the explosion's lifetime start at 0.01,
  // which keeps them above zero.
  v.Number("missile", "stopHomingRange", 0, 1000, m.stopHomingRange);
  v.Number("missile", "phaseOneTimer", 0, 60, m.phaseOneTimer);
  v.Number("missile", "bodyLength", 0.01f, 20, m.bodyLength);
  v.Number("missile", "bodyWidth", 0.01f, 20, m.bodyWidth);
  v.Curve("missile", "curvePhaseZero", m.curvePhaseZero);
  v.Curve("missile", "curvePhaseTwo", m.curvePhaseTwo);
  v.Curve("missile", "rotationCurve", m.rotationCurve);
  v.Number("missileExplosion", "aliveTime", 0.01f, 10, m.explosionAliveTime);
  v.Number("missileExplosion", "radius", 0.01f, 20, m.explosionRadius);
  v.Flag("missileExplosion", "disableColliderAlltogether", m.disableColliderAlltogether);
  return m;
}

const MissileValues& MissileValues::Authored() {
  // Loaded on the first call and kept, so later edits to the file have no effect in a running
  // program.
  static const MissileValues values = Read(TuningFile::Load(Paths::Asset(FILE)));
  return values;
}

}  // namespace rr
