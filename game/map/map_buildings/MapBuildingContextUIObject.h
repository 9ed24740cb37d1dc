#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

class MapBuildingStatusData;
namespace engine {
class GameObject;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

// The widget over an unbuilt map building: its state (locked below its level,
// ready to build, building with a countdown bar and a skip button, ready),
// and the skip itself.
class MapBuildingContextUIObject : public ContextUIObject,
                                   public IMapBuildingInProgressListener,
                                   public IMapBuildingInProgressRemovedListener,
                                   public IMapBuildingBuiltListener,
                                   public IMapBuildingReadyListener,
                                   public IReadyToBuildMapBuildingListener {
  ENGINE_REFLECT(MapBuildingContextUIObject)
  enum class Status : int32_t { None = 0, Locked = 1, Building = 2, Ready = 3, Built = 4, ReadyToBuild = 5 };
  static const engine::EnumInfo& StatusNames();
  static constexpr const char* kSkipTitleTerm = "UI/shop_confirmation/title/skip_building";

  Status status = Status::None;
  // Each entry sits on the object it shows in its status.
  std::vector<engine::Ref<MapBuildingStatusData>> statusData;
  engine::Ref<ui::Image> bar;
  engine::Ref<ui::Text> text;
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<ui::Text> skipCost;
  engine::Ref<ui::Text> unlockLevel;
  double maxTime = 0;

  void OnShow() override;
  void OnHide() override;
  // The skip button: at once when free or confirmations are off, else after
  // the shop's confirmation; the shop when it cannot be paid.
  void SkipBuild();

  void OnMapBuildingInProgress(GameEntity* entity, double remainingTime) override;
  void OnMapBuildingInProgressRemoved(GameEntity* entity) override;
  void OnMapBuildingBuilt(GameEntity* entity) override;
  void OnMapBuildingReady(GameEntity* entity) override;
  void OnReadyToBuildMapBuilding(GameEntity* entity) override;

 private:
  void UpdateStatus();
  void UpdateTime();
  void SpeedUp();
  void Unregister();

  entities::EntityHandle<GameEntity> listened_;
};

// One entry of a building widget's `statusData`: the object it sits on is
// active exactly in status `s`.
class MapBuildingStatusData : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(MapBuildingStatusData)
  MapBuildingContextUIObject::Status s = MapBuildingContextUIObject::Status::None;
};
