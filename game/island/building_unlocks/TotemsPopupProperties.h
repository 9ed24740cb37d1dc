#pragma once

#include <vector>

#include "ui/popups/UIPopupProperties.h"

class MetaEntity;

// The totems just granted, as the player's item entities.
class TotemsPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(TotemsPopupProperties)
  std::vector<MetaEntity*> newItems;
};
