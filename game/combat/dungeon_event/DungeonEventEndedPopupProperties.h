#pragma once

#include "generated/MetaEntity.h"
#include "platform/entities/EntityHandle.h"
#include "ui/popups/UIPopupProperties.h"

// What the dungeon event's ended popup is shown with: the event's entity and
// whether the end script opened it rather than the player.
class DungeonEventEndedPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(DungeonEventEndedPopupProperties)
  entities::EntityHandle<MetaEntity> eventEntity;
  bool automaticallyOpened = false;
};
