#pragma once

#include <string>

#include "generated/MetaEntity.h"
#include "generated/game/world/drone/drone.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPopup.h"

namespace engine {
class GameObject;
}

// The drone's offer: the order-gold boost one sending gives, whether the
// upgrade is owned, and the send button. An upgrade bought while it is open
// shows at once.
class DronePopup final : public UIPopup<UIPopupProperties>, public IAnyDroneBoostPurchasedListener {
  ENGINE_REFLECT(DronePopup)
  // Shown while the upgrade is owned.
  engine::Ref<engine::GameObject> upgradedBadge;

  const std::string& Duration() const { return duration_; }
  bool HasIAPBooster() const { return hasIAPBooster_; }

  // Sends the drone.
  void Activate();

  void OnAnyDroneBoostPurchased(MetaEntity* entity) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void Refresh();

  std::string duration_;
  bool hasIAPBooster_ = false;
  entities::EntityHandle<MetaEntity> metaListener_;
};
