#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// The base of the systems that put a world building on its slot: they look
// again whenever a world is entered or a meta feature is unlocked.
class WorldBuildingCreatorSystem : public entities::IInitializeSystem,
                                   public entities::IExecuteSystem,
                                   public entities::ITearDownSystem {
 public:
  explicit WorldBuildingCreatorSystem(Contexts& contexts);
  ~WorldBuildingCreatorSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 protected:
  // `unlockedNow`: the feature unlocks changed in this frame.
  virtual void Create(bool unlockedNow) = 0;

  Contexts& contexts_;

 private:
  std::unique_ptr<entities::Collector> unlocks_;
  std::unique_ptr<entities::Collector> worlds_;
};
