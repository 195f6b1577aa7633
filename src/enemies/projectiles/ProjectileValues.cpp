#include "enemies/projectiles/ProjectileValues.h"

#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"

namespace rr {

ProjectileValues ProjectileValues::Read(const TuningFile& v) {
  ProjectileValues p;
  v.Number("comet", "rotationSpeed", -3600, 3600, p.cometRotationSpeed);
  v.Number("comet", "lockOnSpeed", 0.1f, 1000, p.cometLockOnSpeed);
  v.Number("comet", "maxHomingTime", 0.1f, 60, p.cometMaxHomingTime);
  v.Number("comet", "timeToPoint", 0.001f, 10, p.cometTimeToPoint);
  v.Number("comet", "bodySize", 0.01f, 20, p.cometBodySize);
  v.Number("comet", "trailWidth", 0.001f, 5, p.cometTrailWidth);
  v.Number("cometExplosion", "aliveTime", 0.01f, 10, p.cometExplosionAliveTime);
  v.Number("cometExplosion", "radius", 0.01f, 20, p.cometExplosionRadius);
  v.Number("curvedBall", "timeToDrawPath", 0, 10, p.curvedBallTimeToDrawPath);
  v.Number("curvedBall", "rotationSpeed", -3600, 3600, p.curvedBallRotationSpeed);
  v.Number("curvedBall", "radius", 0.01f, 20, p.curvedBallRadius);
  v.Number("curvedBall", "lineWidth", 0.001f, 5, p.curvedBallLineWidth);
  v.Number("bouncyBall", "maxSpeed", 0.1f, 1000, p.bouncyMaxSpeed);
  v.Number("bouncyBall", "acceleration", 0, 100000, p.bouncyAcceleration);
  v.Number("bouncyBall", "startSpeed", -1000, 1000, p.bouncyStartSpeed);
  v.Number("bouncyBall", "accelerationRampTime", 0, 100, p.bouncyAccelerationRampTime);
  v.Number("bouncyBall", "explodeDistance", 0.01f, 100, p.bouncyExplodeDistance);
  v.Number("bouncyBall", "bigRadius", 0.01f, 20, p.bouncyBigRadius);
  v.Number("bouncyBall", "mediumRadius", 0.01f, 20, p.bouncyMediumRadius);
  v.Number("bouncyBall", "smallRadius", 0.01f, 20, p.bouncySmallRadius);
  return p;
}

// The local static is filled on the first call and kept until the program ends, so a later edit of
// the file has no effect on a running game.
const ProjectileValues& ProjectileValues::Authored() {
  static const ProjectileValues values = Read(TuningFile::Load(Paths::Asset(FILE)));
  return values;
}

}  // namespace rr
