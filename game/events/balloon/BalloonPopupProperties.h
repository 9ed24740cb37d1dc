#pragma once

#include "generated/GameEntity.h"
#include "platform/entities/EntityHandle.h"
#include "ui/popups/UIPopupProperties.h"

// What the balloon popup is shown with: the tapped balloon, whose offer it sells.
class BalloonPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(BalloonPopupProperties)
  entities::EntityHandle<GameEntity> balloonEntity;
};
