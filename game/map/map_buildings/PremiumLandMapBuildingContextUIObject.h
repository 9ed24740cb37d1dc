#pragma once

#include <cstdint>
#include <vector>

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

class MetaEntity;
class PremiumLandStatusData;
namespace ui {
class Text;
}

// The widget over the premium land on the map: nothing until the map's
// third area is reached, then locked below its level, or built.
class PremiumLandMapBuildingContextUIObject : public ContextUIObject,
                                              public IMapBuildingBuiltListener,
                                              public IMapProgressionListener {
  ENGINE_REFLECT(PremiumLandMapBuildingContextUIObject)
  enum class Status : int32_t { None = 0, Locked = 1, Built = 2 };
  static const engine::EnumInfo& StatusNames();
  // The progression index from which the widget shows anything.
  static constexpr int32_t kShownFromIndex = 2;

  Status status = Status::None;
  std::vector<engine::Ref<PremiumLandStatusData>> statusData;
  engine::Ref<ui::Text> unlockLevel;

  void OnShow() override;
  void OnHide() override;
  void OnMapBuildingBuilt(GameEntity* entity) override;
  void OnMapProgression(MetaEntity* entity, int32_t currentIndex, double progression) override;

 private:
  void UpdateStatus();
  void Unregister();
  int32_t UnlockLevel() const;

  entities::EntityHandle<GameEntity> listened_;
  entities::EntityHandle<MetaEntity> progression_;
};

// One entry of the premium-land widget's `statusData`: the object it sits
// on is active exactly in status `s`.
class PremiumLandStatusData : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(PremiumLandStatusData)
  PremiumLandMapBuildingContextUIObject::Status s = PremiumLandMapBuildingContextUIObject::Status::None;
};
