#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Makes the golden TV at its player level, keeps the hero's order-price buff
// in step with the watched videos and counts the boost down: when it runs
// out the watches go back to 0.
class GoldenTVSystem final : public entities::IInitializeSystem,
                             public entities::IExecuteSystem,
                             public entities::ITearDownSystem {
 public:
  explicit GoldenTVSystem(Contexts& contexts);
  ~GoldenTVSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  void CreateWhenDue();
  void UpdateBuff();

  Contexts& contexts_;
  std::unique_ptr<entities::Collector> levels_;
  std::unique_ptr<entities::Collector> watches_;
};
