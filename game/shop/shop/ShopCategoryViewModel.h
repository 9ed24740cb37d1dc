#pragma once

#include <string>

#include "ui/binding/ViewModelBase.h"

// One category row of the shop: its id and name.
class ShopCategoryViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ShopCategoryViewModel)
  // The category's configuration id; the row of the shop popup.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override {}

  const std::string& ID() const { return id_; }
  const std::string& Name() const { return name_; }

 private:
  std::string id_;
  std::string name_;
};
