#include "core/camera/CameraController.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"

void CameraController::Init() { camera_ = gameObject()->GetComponent<engine::Camera>(); }

void CameraController::SetPosition(engine::Vec3 position) {
  const engine::Vec3 d = position - gameObject()->position();
  if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return;
  gameObject()->SetPosition(position);
}

void CameraController::SetSize(float size) {
  if (camera_ != nullptr) camera_->SetOrthographicSize(size);
  // The UI camera comes with the UI scene; before its manager there is none
  // to size, and asking would log a missing module.
  if (UIManager::GetInstance() == nullptr) return;
  if (auto* module = UIManager::GetModule<UICameraModule>())
    if (engine::Camera* ui = module->Camera(); ui != nullptr && ui != camera_) ui->SetOrthographicSize(size);
}
