#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class GameObject;
}
namespace ui {
class Text;
}

// The widget over a map area: its camp level, a lock while it is out of
// reach and the unlock button once its points are gathered.
class MapAreaContextUIObject : public ContextUIObject,
                               public IMapAreaUnlockedListener,
                               public IUnlockableMapAreaListener,
                               public IUnlockableMapAreaRemovedListener {
  ENGINE_REFLECT(MapAreaContextUIObject)
  engine::Ref<engine::GameObject> lockedState;
  engine::Ref<engine::GameObject> unlockButton;
  engine::Ref<ui::Text> levelText;

  void OnShow() override;
  void OnHide() override;
  void OnMapAreaUnlocked(GameEntity* entity) override;
  void OnUnlockableMapArea(GameEntity* entity) override;
  void OnUnlockableMapAreaRemoved(GameEntity* entity) override;
  // The unlock button.
  void Unlock();
  void UpdateState();

 private:
  void RemoveListeners();
  entities::EntityHandle<GameEntity> area_;
};
