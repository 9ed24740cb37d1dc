#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/utils/OrderedMap.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;
class MetaContext;

namespace entities {
class Group;
}  // namespace entities

// Opens a sea crate the hero, swimming, stands still next to for more than
// a second: what one lacking order needs goes to the warehouse at once, what
// a second one needs is offered in the crate popup for an advert.
class CollectSeaCrateSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  using Materials = std::vector<std::pair<std::string, double>>;
  struct Content {
    Materials materials;
    Materials rewarded;
  };
  static constexpr const char* kCollectingUI = "Prefabs/UI/ContextUIs/CollectingSeaCrate";
  static constexpr const char* kPopupId = "sea_crate_popup";
  static constexpr float kCollectDuration = 1.0f;
  static constexpr float kAnchorHeight = 0.6f;

  explicit CollectSeaCrateSystem(Contexts& contexts);

  void Initialize() override;
  void Execute() override;

  // The first two lacking orders' requirements (a last blocker at a tenth),
  // topped up from the world's order row when at most one lacks anything.
  static Content GetContent();

  // The unlocked plant kinds, in the meta context's order.
  static std::vector<std::string> UnlockedMaterials(MetaContext& meta);
  // Spreads an "all_materials" amount over up to ten unlocked materials,
  // the same share each.
  static void SplitAllMaterials(MetaContext& meta, OrderedMap<std::string, int32_t>& map);
  static void SendCrateCollect();

 private:
  Contexts& contexts_;
  entities::Group* crates_ = nullptr;
};
