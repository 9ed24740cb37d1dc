#pragma once

#include "generated/MetaEntity.h"
#include "platform/entities/EntityHandle.h"
#include "ui/popups/UIPopupProperties.h"

// What the flash offer popup is shown with: the meta entity holding the
// offer; without one the popup takes the pending offer.
class FlashOfferPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(FlashOfferPopupProperties)
  entities::EntityHandle<MetaEntity> entity;
};
