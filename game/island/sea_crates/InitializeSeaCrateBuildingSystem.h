#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Makes the sea-crate building once "SeaCrate" is unlocked: three crates'
// worth of time ahead, the full advert chances and the first reset date.
class InitializeSeaCrateBuildingSystem final : public entities::IInitializeSystem,
                                               public entities::IExecuteSystem,
                                               public entities::ITearDownSystem {
 public:
  static constexpr double kHeadStartCrates = 3;

  explicit InitializeSeaCrateBuildingSystem(Contexts& contexts);
  ~InitializeSeaCrateBuildingSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

  void Init();

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> unlocks_;
};
