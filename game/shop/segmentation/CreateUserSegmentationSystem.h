#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Puts a player without a segment into one on entering a level or changing
// level, once pirate offers have unlocked and a segment with an offerable row
// fits.
class CreateUserSegmentationSystem final : public entities::IInitializeSystem,
                                           public entities::IExecuteSystem,
                                           public entities::ITearDownSystem {
 public:
  explicit CreateUserSegmentationSystem(Contexts& contexts);
  ~CreateUserSegmentationSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> levelEntries_;
  std::unique_ptr<entities::Collector> levelChanges_;
};
