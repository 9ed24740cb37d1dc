#pragma once

#include "core/views/ViewController.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

class MetaEntity;
namespace engine {
class GameObject;
}

// The premium land's island on the map: locked until the premium land is
// bought.
class PremiumLandMetaIslandView : public ViewController, public IAnyPremiumLandListener {
  ENGINE_REFLECT(PremiumLandMetaIslandView)
  engine::Ref<engine::GameObject> lockedState;
  engine::Ref<engine::GameObject> unlockedState;

  void RegisterListeners();
  void DeregisterListeners();
  // Touch feedback, as for the map buildings.
  void Press();
  void Release();
  void OnAnyPremiumLand(MetaEntity* entity, DateTime date,
                        const OrderedMap<std::string, PremiumLandComponent_SpawnData>& spawnData) override;
  // The meta entity that listens while the map is shown.
  MetaEntity* listener() const;

 protected:
  void OnDestroy() override { DeregisterListeners(); }

 private:
  void UpdateState();
  entities::EntityHandle<MetaEntity> listener_;
};
