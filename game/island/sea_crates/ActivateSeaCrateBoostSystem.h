#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Serves boost requests on the sea-crate building: an advert one while
// chances are left, a paid one once its price is spent. Each grant extends
// the running boost (or starts one) by its seconds. The request goes in
// every case.
class ActivateSeaCrateBoostSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  static constexpr const char* kCurrencyEventType = "seaCrate_building_boost";

  explicit ActivateSeaCrateBoostSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Serve(MetaEntity& building, bool isAd);

  Contexts& contexts_;
};
