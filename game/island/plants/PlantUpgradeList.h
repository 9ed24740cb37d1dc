#pragma once

#include "ui/binding/ViewModelBase.h"

// The kinds of the plant-upgrade list: every plant kind the player has, by
// unlock level, each handed to its row as its id.
class PlantUpgradeList final : public ViewModelBase {
  ENGINE_REFLECT(PlantUpgradeList)
 public:
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;

  const BindingValue::List& Plants() const { return plants_; }

 private:
  BindingValue::List plants_;
};
