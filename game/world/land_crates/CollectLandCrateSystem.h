#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;

namespace entities {
class Group;
}  // namespace entities

// Opens a land crate the hero stands still next to for more than a second:
// its offer comes up and the crate moves on; only the advert takes it away.
class CollectLandCrateSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  using Content = std::vector<std::pair<std::string, double>>;
  static constexpr const char* kCollectingUI = "Prefabs/UI/ContextUIs/CollectingLandCrate";
  static constexpr const char* kPopupId = "land_crate_popup";
  static constexpr float kCollectDuration = 1.0f;

  explicit CollectLandCrateSystem(Contexts& contexts);

  void Initialize() override;
  void Execute() override;

  // A popup is open or a tutorial runs: an offer would stand in its way.
  static bool HasAnyOverlays();
  // What every open order still lacks, map by map, topped up from the
  // world's order row when at most three orders lack anything.
  static Content GetContent();

 private:
  Contexts& contexts_;
  entities::Group* crates_ = nullptr;
};
