#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Serves boost requests: an advert one while chances are left, a paid one
// once its price is spent. The boost starts now, for its own duration; the
// newest ten windows are kept. The request goes in every case.
class ActivateGoldenBushBoostSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  static constexpr const char* kCurrencyEventType = "golden_bush_boost";
  static constexpr size_t kMaxBoosts = 10;

  explicit ActivateGoldenBushBoostSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Serve(bool isAd);

  Contexts& contexts_;
};
