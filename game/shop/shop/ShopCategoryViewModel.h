#pragma once

#include <string>

#include "game/shop/shop/ShopElements.h"
#include "ui/binding/ViewModelBase.h"

// One category row of the shop: its name and the products on offer in it,
// each with its own card.
class ShopCategoryViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ShopCategoryViewModel)
  // The category's configuration entity (a ShopConfigValue) or its id.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const std::string& ID() const { return id_; }
  const std::string& Name() const { return name_; }
  const BindingValue::List& Elements() const { return elements_.values(); }

 private:
  void BuildElements();

  std::string id_;
  std::string name_;
  ShopElements elements_;
};
