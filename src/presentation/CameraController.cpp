#include "presentation/CameraController.h"

namespace rr {

void CameraController::SetCombatMode() { cameraType = CameraType::Combat; }
void CameraController::SetTargetMode(GameObject* target) {
  _target = target;
  cameraType = CameraType::Target;
}
void CameraController::SetTargetScale(float scale) { _scaleTarget = scale; }
void CameraController::SetTargetScale(float scale, float) { _scaleTarget = scale; }
void CameraController::SetRotation(float degrees, float) { _rotationTarget = degrees; }
void CameraController::Freeze(float) {}
void CameraController::PlayerTookDamage(Vector3) {}
void CameraController::BossHpBurst(float) {}
void CameraController::Shake() {}
void CameraController::DashStart() {}
void CameraController::DashStop() {}
void CameraController::DashShake() {}
void CameraController::ShakeStop() {}
void CameraController::ApplyOffset(Vector2) {}
void CameraController::ReturnOffset() {}
void CameraController::ModuleSelectCamera(float scale, Vector2 offset) {
  _scaleTarget = scale;
  cameraOffset = offset;
}
void CameraController::SetStateFollowing() { _cameraState = CameraState::Following; }
void CameraController::SetStateDragging() { _cameraState = CameraState::Dragging; }
void CameraController::SetTouches(const std::vector<CameraTouch>& touches) { _touches = touches; }
Vector3 CameraController::ViewportToWorldPoint(Vector3) const { return {}; }
GameObject* CameraController::target() const { return _target.get(); }
void CameraController::OnCreate() { ClaimInstance(); }
void CameraController::OnStart() {}
void CameraController::OnUpdate() {}
void CameraController::RegisterTemplate() {}

}  // namespace rr
