#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Makes the golden bushes' lasting record once their feature is unlocked:
// the full advert chances and the first reset date.
class InitializeGoldenBushSystem final : public entities::IInitializeSystem,
                                         public entities::IExecuteSystem,
                                         public entities::ITearDownSystem {
 public:
  explicit InitializeGoldenBushSystem(Contexts& contexts);
  ~InitializeGoldenBushSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  void CreateRecord();

  Contexts& contexts_;
  std::unique_ptr<entities::Collector> unlocks_;
};
