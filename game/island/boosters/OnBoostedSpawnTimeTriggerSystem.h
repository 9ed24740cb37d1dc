#pragma once

#include <memory>
#include <vector>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;
class MetaContext;
class MetaEntity;
namespace entities {
class Collector;
class Group;
}  // namespace entities

// Fires the spawn-time tier triggers whose tier the player now holds, on the
// map as in levels: one-shot triggers lose their trigger, event triggers stay.
class OnBoostedSpawnTimeTriggerSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  explicit OnBoostedSpawnTimeTriggerSystem(Contexts& contexts);
  ~OnBoostedSpawnTimeTriggerSystem() override;
  void Initialize() override;
  void Execute() override;

 private:
  void Update();

  MetaContext& meta_;
  std::unique_ptr<entities::Collector> collector_;
  entities::Group* group_ = nullptr;
  std::vector<MetaEntity*> buffer_;
};
