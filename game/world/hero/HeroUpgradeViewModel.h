#pragma once

#include <cstdint>
#include <string>

#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// One row of the hero-upgrade ladder: the skill's picture, texts and price,
// whether it is bought, can be bought now or waits for a level, and the buy
// action. Initialised with the skill's index as an integer; anything else
// leaves it empty.
class HeroUpgradeViewModel final : public ViewModelBase, public IHeroUpgradesListener, public ICurrencyListener {
  ENGINE_REFLECT(HeroUpgradeViewModel)
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  // Asks for the next skill to be bought; the purchase checks again.
  void UnlockUpgrade();

  const engine::SpritePtr& Icon() const { return icon_; }
  const std::string& Title() const { return title_; }
  const std::string& Description() const { return description_; }
  const std::string& UnlockCost() const { return unlockCost_; }
  bool CanAfford() const { return canAfford_; }
  bool LevelChanged() const { return levelChanged_; }
  int32_t UnlockLevel() const { return unlockLevel_; }
  bool IsUnlocked() const { return isUnlocked_; }
  bool IsUnlockable() const { return isUnlockable_; }
  bool IsNextUnlocked() const { return isNextUnlocked_; }
  bool IsLast() const { return isLast_; }
  bool RequiresLevel() const { return requiresLevel_; }
  // The skill's place in the ladder; -1 before it is initialised.
  int32_t CurrentIndex() const { return currentIndex_; }

  void OnHeroUpgrades(MetaEntity* entity, int32_t lastUnlockedSkillIndex) override;
  void OnCurrency(MetaEntity* entity, double amount) override;

 private:
  void UpdateLockStatus();
  void UpdateCurrencyStatus();
  void RemoveListeners();

  entities::EntityHandle<MetaEntity> upgrades_;
  entities::EntityHandle<MetaEntity> currency_;
  std::string unlockCurrencyId_;
  double unlockCurrency_ = 0;
  int32_t currentIndex_ = -1;
  int32_t skillLevel_ = 0;
  engine::SpritePtr icon_;
  std::string title_;
  std::string description_;
  std::string unlockCost_;
  bool canAfford_ = false;
  bool levelChanged_ = false;
  int32_t unlockLevel_ = 0;
  bool isUnlocked_ = false;
  bool isUnlockable_ = false;
  bool isNextUnlocked_ = false;
  bool isLast_ = false;
  bool requiresLevel_ = false;
};
