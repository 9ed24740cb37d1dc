#pragma once

#include <string>

#include "game/map/map_buildings/MapBuildingInstantPopupProperties.h"
#include "ui/frames/UIPopup.h"

class GameEntity;

// Compiled once, in MapBuildingInstantPopup.cpp.
extern template class UIFrame<MapBuildingInstantPopupProperties>;
extern template class UIPopup<MapBuildingInstantPopupProperties>;

// Builds a map building that waits for another construction at once: it
// shows what the building costs and what skipping its whole construction
// costs, and its build button pays both, after the shop's confirmation.
class MapBuildingInstantPopup final : public UIPopup<MapBuildingInstantPopupProperties> {
  ENGINE_REFLECT(MapBuildingInstantPopup)
  static constexpr const char* kShopSource = "build_skip";
  static constexpr const char* kSkipTitleTerm = "UI/shop_confirmation/title/skip_building";

  const std::string& Name() const { return name_; }
  const std::string& BuildCost() const { return buildCost_; }
  const std::string& SkipCost() const { return skipCost_; }

  // Short of the skip price, offers the shop for it; otherwise asks (unless
  // the player turned the questions off or there is nothing to skip) and
  // then builds. Nothing is spent until the build goes through.
  void Build();

 protected:
  void OnBeforeAppear() override;

 private:
  GameEntity* Building() const;
  void ShowSkipCost();
  // Pays both prices and finishes the building, or offers the shop for what
  // is missing; closes either way.
  void SpeedUp();

  std::string name_;
  std::string buildCost_;
  std::string skipCost_;
};
