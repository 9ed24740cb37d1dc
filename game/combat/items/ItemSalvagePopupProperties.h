#pragma once

#include "generated/MetaEntity.h"
#include "platform/entities/EntityHandle.h"
#include "ui/popups/UIPopupProperties.h"

// The item the player may salvage.
class ItemSalvagePopupProperties : public UIPopupProperties {
  UI_PROPERTIES(ItemSalvagePopupProperties)
  entities::EntityHandle<MetaEntity> item;
};
