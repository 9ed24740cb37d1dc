#pragma once

#include <string>

#include "game/map/map_buildings/MapBuildingInstantPopupProperties.h"
#include "ui/frames/UIPopup.h"

// Compiled once, in MapBuildingInstantPopup.cpp.
extern template class UIFrame<MapBuildingInstantPopupProperties>;
extern template class UIPopup<MapBuildingInstantPopupProperties>;

// Builds a map building that waits for another construction at once: it
// shows what the building costs and what skipping its whole construction
// costs, and its build button pays both.
class MapBuildingInstantPopup final : public UIPopup<MapBuildingInstantPopupProperties> {
  ENGINE_REFLECT(MapBuildingInstantPopup)
  static constexpr const char* kShopSource = "build_skip";

  const std::string& Name() const { return name_; }
  const std::string& BuildCost() const { return buildCost_; }
  const std::string& SkipCost() const { return skipCost_; }

  // Pays the build cost and the whole skip cost and closes; short of either,
  // spends nothing and offers the shop for what is missing.
  void Build();

 protected:
  void OnBeforeAppear() override;

 private:
  std::string name_;
  std::string buildCost_;
  std::string skipCost_;
};
