#pragma once

#include <string>

#include "ui/binding/ViewModelBase.h"

// The currency of the world being played, for views that price in it.
class WorldViewModel final : public ViewModelBase {
  ENGINE_REFLECT(WorldViewModel)
  const std::string& CurrencyId() const { return currencyId_; }

  // Takes no argument: the world is the one loaded.
  void Initialize(const BindingValue& arg) override;

 private:
  std::string currencyId_;
};
