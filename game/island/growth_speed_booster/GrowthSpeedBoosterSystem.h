#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class ITimeService;
namespace entities {
class Collector;
}

// Creates the growth booster's record once its feature is unlocked, and
// when a boost runs out offers the boosted spawn time popup, unless a popup,
// a queued action or a tutorial flow is in the way or no world is loaded.
class GrowthSpeedBoosterSystem final : public entities::IInitializeSystem,
                                       public entities::IExecuteSystem,
                                       public entities::ITearDownSystem {
 public:
  // Takes the time service of the game services, when they run.
  explicit GrowthSpeedBoosterSystem(Contexts& contexts);
  // Without a time service no boost is ever active.
  GrowthSpeedBoosterSystem(Contexts& contexts, ITimeService* time);
  ~GrowthSpeedBoosterSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  void Unlock();

  Contexts& contexts_;
  ITimeService* time_;
  std::unique_ptr<entities::Collector> collector_;
  // A boost ran last frame; starts cleared so one that ended while away ends silently.
  bool previous_ = false;
};
