/*
 * Holds the state of one row in cached fields: the public getters only return what is stored, so
 * reading them costs nothing and changes nothing. Currency and player-level events arrive through
 * the listener interfaces and are turned into refreshes of that state, with the event arguments
 * left unused.
 */
#pragma once

#include <cstdint>
#include <string>

#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;

// One row of the plant-upgrade list: a kind's level, yield, stock and price,
// and its upgrade for the world's currency or after a rewarded advert.
class PlantUIView final : public ViewModelBase, public ICurrencyListener, public IPlayerLevelListener {
  ENGINE_REFLECT(PlantUIView)
 public:
  // The kind shown when the initialize argument carries no text.
  std::string plantConfigId;

  using ViewModelBase::Initialize;
  // Overriding one overload would hide the others of the base class, which is why the
  // using-declaration above brings them back.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  // Runs the narrower currency refresh, while a player-level change runs the full one.
  void OnCurrency(MetaEntity*, double) override { UpdateCurrencyContent(); }
  void OnPlayerLevel(MetaEntity*, int32_t) override { UpdateContent(); }

  void UpgradePlant();
  void UpgradePlantWithRewarded();

  // The string getters return references into this row, so a caller that needs the text beyond the
  // row's life must copy it.
  const std::string& Name() const { return name_; }
  const engine::SpritePtr& Image() const { return image_; }
  int32_t Level() const { return level_; }
  int32_t UnlockLevel() const { return unlockLevel_; }
  const std::string& UpgradePrice() const { return upgradePrice_; }
  bool CanUpgrade() const { return canUpgrade_; }
  bool IsLocked() const { return isLocked_; }
  bool IsPlotMaxedOut() const { return isPlotMaxedOut_; }
  bool IsMaxedOut() const { return isMaxedOut_; }
  bool HasMoney() const { return hasMoney_; }
  int32_t CurrentWarehouseAmount() const { return warehouseAmount_; }
  int32_t HarvestAmount() const { return harvestAmount_; }
  int32_t PlotLevel() const { return plotLevel_; }
  const std::string& PlantId() const { return plantId_; }

  static constexpr const char* kUpgradeReason = "upgrade_plant";
  static constexpr const char* kUpgradeVfx = "Prefabs/VFX/UpgradeVFX";
  static constexpr const char* kUpgradeSound = "Sounds/UI/Upgrade-Veggie";

 private:
  MetaEntity* Meta() const;
  void UpdateContent();
  void UpdateCurrencyContent();
  // What both upgrades do once the level is raised.
  void AfterUpgrade(MetaEntity& kind);
  void StopListening();

  std::string plantId_, currencyId_;
  // A raw pointer, null at first; unlike the handles below, it cannot tell by itself whether its
  // entity still exists.
  ConfigEntity* config_ = nullptr;
  entities::EntityHandle<MetaEntity> currency_, playerLevel_;
  std::string name_, upgradePrice_;
  engine::SpritePtr image_;
  int32_t level_ = 0, unlockLevel_ = 0, warehouseAmount_ = 0, harvestAmount_ = 0, plotLevel_ = 0;
  // Until these are filled, a row reads as level 0, not locked and not upgradable.
  bool canUpgrade_ = false, isLocked_ = false, isPlotMaxedOut_ = false, isMaxedOut_ = false, hasMoney_ = false;
};
