#pragma once

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;

namespace entities {
class Group;
}  // namespace entities

// Opens a premium crate the hero stands still next to for more than a
// second into a random reward of the configured pool.
class CollectPremiumSeaCrateSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  static constexpr const char* kCollectingUI = "Prefabs/UI/ContextUIs/CollectingSeaCrate";
  static constexpr const char* kSource = "premium_sea_crate";
  static constexpr float kCollectDuration = 1.0f;

  explicit CollectPremiumSeaCrateSystem(Contexts& contexts);

  void Initialize() override;
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group* crates_ = nullptr;
};
