#pragma once

#include "game/world/level/WorldBuildingContextUIObject.h"

class SeaCrateBuildingViewModel;

// The lifeguard tower's widget; its tooltip shows the sea-crate building.
class SwimmingBuildingContextUIObject final : public WorldBuildingContextUIObject {
  ENGINE_REFLECT(SwimmingBuildingContextUIObject)
  engine::Ref<SeaCrateBuildingViewModel> viewModel;

  void OnShow() override;
  void OnHide() override;
};
