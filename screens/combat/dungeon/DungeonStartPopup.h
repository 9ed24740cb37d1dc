#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/AViewModel.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/frames/UIPopup.h"

class ConfigEntity;
class DungeonStartPopup;
class DungeonViewModel;

// One paid power-up of the start popup: a copy owned is free, otherwise its
// diamond cost comes off what the popup has left to spend.
class DungeonStartPowerUpItem final : public ViewModelBase, public ICurrencyListener {
  ENGINE_REFLECT(DungeonStartPowerUpItem)
 public:
  static constexpr const char* kDiamond = "diamond";

  // The power-up's configuration id, also the currency counting owned copies.
  std::string id;

  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const std::string& ID() const { return id; }
  bool IsSelected() const { return isSelected_; }
  const std::string& ActivateCost() const { return activateCost_; }
  bool CanSelect() const { return canSelect_; }
  double Cost() const;
  bool IsOwned() const;

  // Deselects; else selects when it can; else opens the diamond shop.
  void SelectPowerUp();
  void UpdateSelectable();
  void OnCurrency(MetaEntity* entity, double amount) override;

 private:
  void OnPopupChanged(AViewModel* sender, const PropertyChangedEventArgs& args);

  const ConfigEntity* configEntity_ = nullptr;
  DungeonStartPopup* popup_ = nullptr;
  bool isSelected_ = false;
  std::string activateCost_;
  bool canSelect_ = false;
  entities::EntityHandle<MetaEntity> currency_;
};

// Before a run: the next dungeon level and the power-ups to take in, with the
// diamonds left once the chosen ones not owned are paid.
class DungeonStartPopup final : public UIPopup<UIPopupProperties>, public ICurrencyListener {
  ENGINE_REFLECT(DungeonStartPopup)
 public:
  engine::Ref<DungeonViewModel> dungeonViewModel;
  std::vector<engine::Ref<DungeonStartPowerUpItem>> powerUps;

  int32_t CurrentLevel() const { return currentLevel_; }
  double DiamondAmount() const { return diamondAmount_; }
  const std::string& DiamondAmountFormatted() const { return diamondAmountFormatted_; }

  // Hands the chosen power-ups, in row order, to the dungeon's enter.
  void EnterDungeon();
  // The chosen power-ups' ids in row order.
  std::vector<std::string> SelectedPowerUps() const;
  void UpdateDiamondAmount();
  void OnCurrency(MetaEntity* entity, double amount) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void OnItemChanged(AViewModel* sender, const PropertyChangedEventArgs& args);

  int32_t currentLevel_ = 0;
  double diamondAmount_ = 0;
  std::string diamondAmountFormatted_;
  entities::EntityHandle<MetaEntity> diamond_;
};
