#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "generated/MetaEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ReactiveSystem.h"

class ConfigEntity;
class Contexts;
namespace entities {
class Group;
}  // namespace entities

// Carries out exchange requests that have chances left and are paid for.
class ExchangeCollectEventSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit ExchangeCollectEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasExchangeCollectEvent(); }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Exchange(MetaEntity& event, int32_t index);
  Contexts& contexts_;
};

// Gathers time toward each running collect event's batches and, on the home
// island with its hero, lays the batches due on the board up to the cap.
class SpawnCollectEventPiecesSystem final : public entities::IExecuteSystem {
 public:
  explicit SpawnCollectEventPiecesSystem(Contexts& contexts);
  void Execute() override;

 private:
  const ConfigEntity* ConfigOf(const MetaEntity& event);
  // The accumulated time after the batches due; 0 once the cap is reached.
  double SpawnBatches(const MetaEntity& event, const ConfigEntity& config, double accumulated);
  Contexts& contexts_;
  entities::Group* group_ = nullptr;
  std::vector<MetaEntity*> buffer_;
  std::unordered_map<std::string, const ConfigEntity*> configs_;
};

// Raises an event's cap one step, after an advert or for the step's cost.
class UpgradeCollectEventMaxLevelSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit UpgradeCollectEventMaxLevelSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override { return entity.isUpgradeCollectEventMaxLevel(); }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
