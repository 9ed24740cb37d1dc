#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class MetaEntity;
namespace entities {
class Collector;
}

// Gives the advert boosts back, once their reset date has passed, when the
// sea-crate building is asked to refresh (at start and on every resume).
class RefreshSeaCrateBuildingSystem final : public entities::IInitializeSystem,
                                            public entities::IExecuteSystem,
                                            public entities::ITearDownSystem {
 public:
  explicit RefreshSeaCrateBuildingSystem(Contexts& contexts);
  ~RefreshSeaCrateBuildingSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  void Refresh(MetaEntity& building);

  Contexts& contexts_;
  std::unique_ptr<entities::Collector> requests_;
};
