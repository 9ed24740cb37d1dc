#pragma once

#include "generated/GameEntity.h"
#include "platform/entities/EntityHandle.h"
#include "ui/popups/UIPopupProperties.h"

// The map building to build at once: its build cost and its whole skip cost.
class MapBuildingInstantPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(MapBuildingInstantPopupProperties)
  entities::EntityHandle<GameEntity> buildingEntity;
};
