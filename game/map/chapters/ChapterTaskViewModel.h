#pragma once

#include <cstdint>
#include <string>

#include "generated/core/currencies/currencies.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class GameEntity;
class MetaEntity;

// A chapter task's price and whether the player can pay it now; its unlock
// asks for the task's completion.
class ChapterTaskViewModel final : public ViewModelBase, public ICurrencyListener {
  ENGINE_REFLECT(ChapterTaskViewModel)
 public:
  using ViewModelBase::Initialize;
  void Initialize(GameEntity* task);
  void Destroy() override;
  void Unlock();
  void OnCurrency(MetaEntity* entity, double amount) override;

  int32_t UnlockCost() const { return unlockCost_; }
  const std::string& UnlockCurrency() const { return unlockCurrency_; }
  bool CanAfford() const { return canAfford_; }
  const std::string& taskId() const { return taskId_; }

 private:
  void Unregister();
  std::string taskId_;
  entities::EntityHandle<MetaEntity> currency_;
  int32_t unlockCost_ = 0;
  std::string unlockCurrency_;
  bool canAfford_ = false;
};
