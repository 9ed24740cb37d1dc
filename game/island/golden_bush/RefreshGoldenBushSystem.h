#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Gives the advert chances back, once their reset date has passed, when the
// golden bushes are asked to refresh (at start and on every resume).
class RefreshGoldenBushSystem final : public entities::IInitializeSystem,
                                      public entities::IExecuteSystem,
                                      public entities::ITearDownSystem {
 public:
  explicit RefreshGoldenBushSystem(Contexts& contexts);
  ~RefreshGoldenBushSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  void Refresh();

  Contexts& contexts_;
  std::unique_ptr<entities::Collector> requests_;
};
