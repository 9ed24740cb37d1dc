#pragma once

#include <cstdint>

#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class MetaEntity;

// The player's level and the experience bar towards the next one; flying
// experience is not held back. At the top level the bar is full.
class PlayerLevelViewModel final : public ViewModelBase, public IPlayerLevelListener, public ICurrencyListener {
  ENGINE_REFLECT(PlayerLevelViewModel)
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  void OnPlayerLevel(MetaEntity* entity, int32_t currentLevel) override;
  void OnCurrency(MetaEntity* entity, double amount) override;

  int64_t Level() const { return level_; }
  double XpAmount() const { return xpAmount_; }
  double MaxXpAmount() const { return maxXpAmount_; }
  bool IsMaxedOut() const { return isMaxedOut_; }

 private:
  void UpdateMaxed();

  entities::EntityHandle<MetaEntity> levelEntity_;
  entities::EntityHandle<MetaEntity> xp_;
  int64_t level_ = 0;
  double xpAmount_ = 0;
  double maxXpAmount_ = 0;
  bool isMaxedOut_ = false;
};
