#pragma once

#include <memory>
#include <vector>

#include "platform/entities/Collector.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class MetaContext;
class MetaEntity;
namespace entities {
class Group;
class Matcher;
}  // namespace entities

// The frame of a trigger system: at start, and in every frame in which its
// watched values changed or one of its triggers was made, each waiting
// trigger whose condition holds is flagged Triggered; a plain trigger then
// loses its condition, an event trigger keeps it and fires again later.
class TriggerSystem : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  ~TriggerSystem() override;

  void Initialize() override { UpdateTriggers(); }
  void Execute() override;

 protected:
  // `waiting`: the trigger component; `collector`: its changes and those of
  // the watched values.
  TriggerSystem(MetaContext& meta, const entities::Matcher& waiting, std::unique_ptr<entities::Collector> collector);

  virtual bool IsConditionMet(const MetaEntity& trigger) const = 0;
  virtual void RemoveCondition(MetaEntity& trigger) const = 0;

  MetaContext& meta_;

 private:
  void UpdateTriggers();

  entities::Group& group_;
  std::unique_ptr<entities::Collector> collector_;
  std::vector<MetaEntity*> buffer_;
};
