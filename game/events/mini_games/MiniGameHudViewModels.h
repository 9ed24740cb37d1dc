#pragma once

#include <string>

#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// A mini-game's HUD: the tickets held against a round's cost, and the way
// back to the home island.
class MiniGameHudViewModel : public ViewModelBase, public ICurrencyListener {
 public:
  ~MiniGameHudViewModel() override;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  void OnCurrency(MetaEntity* entity, double amount) override;

  double CurrentCurrency() const { return current_; }
  double RequiredCurrency() const { return required_; }
  bool HasEnoughCurrency() const { return current_ >= required_ && required_ > 0; }
  // Back to the home island through the game's transition.
  void SwitchToGame();

 protected:
  MiniGameHudViewModel(const char* dataId, const char* transition) : dataId_(dataId), transition_(transition) {}

 private:
  void Refresh();
  const char* dataId_;
  const char* transition_;
  std::string currency_;
  entities::EntityHandle<MetaEntity> currencyEntity_;
  double current_ = 0;
  double required_ = 0;
};

class FishingViewModel final : public MiniGameHudViewModel {
  ENGINE_REFLECT(FishingViewModel)
  FishingViewModel();
};

class FruitNinjaViewModel final : public MiniGameHudViewModel {
  ENGINE_REFLECT(FruitNinjaViewModel)
  FruitNinjaViewModel();
};
