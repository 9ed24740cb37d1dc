#pragma once

#include "generated/MetaEntity.h"
#include "platform/entities/EntityHandle.h"
#include "ui/popups/UIPopupProperties.h"

// What the collect event's popups are shown with: the event's entity.
class CollectEventPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(CollectEventPopupProperties)
  entities::EntityHandle<MetaEntity> eventEntity;
};

// The announcement when the event starts, its exchange list and its cap steps.
UI_EMPTY_PROPERTIES(CollectEventStartedPopupProperties, CollectEventPopupProperties)
UI_EMPTY_PROPERTIES(CollectEventExchangePopupProperties, CollectEventPopupProperties)
UI_EMPTY_PROPERTIES(CollectEventUpgradePopupProperties, CollectEventPopupProperties)
