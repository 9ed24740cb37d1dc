#pragma once

#include "game/world/level/WorldBuildingContextUIObject.h"

// The totem building's widget: only a tooltip, whose button opens the totems.
class TotemBuildingContextUIObject final : public WorldBuildingContextUIObject {
  ENGINE_REFLECT(TotemBuildingContextUIObject)
  void OpenTotemsPopup();
};
