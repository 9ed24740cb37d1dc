#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/action_queue/AbstractAction.h"

class MetaContext;
struct BuildingUnlockConfigComponent_Data;

// Raises a camp building to `level` when its turn comes and completes at
// once; without a game entity of that unique id it changes nothing.
class UpgradeBuildingAction final : public AbstractAction {
 public:
  UpgradeBuildingAction(std::string id, int32_t level) : id(std::move(id)), level(level) {}
  // The upgrade a just reached level brings: the row's building at the level
  // the reached rows give it; null when the row upgrades no building.
  static std::unique_ptr<UpgradeBuildingAction> ForRow(const MetaContext& meta,
                                                       const BuildingUnlockConfigComponent_Data& row);

  void Start() override;
  std::string ToString() const override { return "UpgradeBuildingAction " + id + " " + std::to_string(level); }

  const std::string id;
  const int32_t level;
};
