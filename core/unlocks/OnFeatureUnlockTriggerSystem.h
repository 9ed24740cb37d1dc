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

// Fires the triggers that wait for a meta feature: at start, and in every
// frame in which the unlocks changed or such a trigger was made. A plain
// trigger then loses its condition; an event trigger keeps it and fires
// again at later updates.
class OnFeatureUnlockTriggerSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  explicit OnFeatureUnlockTriggerSystem(Contexts& contexts);
  ~OnFeatureUnlockTriggerSystem() override;

  void Initialize() override;
  void Execute() override;

 private:
  void UpdateTriggers();

  MetaContext& meta_;
  entities::Group& group_;
  std::unique_ptr<entities::Collector> collector_;
  std::vector<MetaEntity*> buffer_;
};
