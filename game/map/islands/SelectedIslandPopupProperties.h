#pragma once

#include "platform/entities/EntityHandle.h"
#include "ui/popups/UIPopupProperties.h"

class GameEntity;

// What the selected island popup is shown with: the tapped island.
class SelectedIslandPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(SelectedIslandPopupProperties)
  entities::EntityHandle<GameEntity> entity;
};
