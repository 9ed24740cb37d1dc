#pragma once

#include "ui/binding/ViewModelBase.h"

// The shop's view model. Its categories and products come with the shop
// screens; for now it only knows whether it is listening.
class ShopViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ShopViewModel)
  // The shop page passes false.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  bool isListening() const { return isListening_; }

 private:
  bool isListening_ = false;
};
