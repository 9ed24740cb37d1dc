#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

class IslandViewModel;
namespace engine {
class GameObject;
}

// The widget over a map island: highlighted while its popup is open, and
// kept the same size on screen however far the camera zooms.
class IslandContextUIObject : public ContextUIObject,
                              public ISelectedIslandListener,
                              public ISelectedIslandRemovedListener {
  ENGINE_REFLECT(IslandContextUIObject)
  static constexpr float kReferenceSize = 18;
  engine::Ref<IslandViewModel> islandViewModel;
  engine::Ref<engine::GameObject> selectedHighlight;

  void RePosition(engine::Vec3 viewportPoint) override;
  void OnShow() override;
  void OnHide() override;
  void OnSelectedIsland(GameEntity* entity) override;
  void OnSelectedIslandRemoved(GameEntity* entity) override;

 private:
  void UpdateHighlight();
  entities::EntityHandle<GameEntity> island_;
};
