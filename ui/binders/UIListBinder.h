#pragma once

#include "framework/utils/pools/ObjectTemplate.h"
#include "platform/engine/Object.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class ListController;

// Builds one element of its list controller per item of a bound list and
// hands each item to the element's view model.
class UIListBinder final : public UIBinderBase {
  ENGINE_REFLECT(UIListBinder)
  // An item made from the controller's template number `index`.
  class ListBindingIndexData final : public engine::Object {
   public:
    ListBindingIndexData(BindingValue itemData, int32_t templateIndex)
        : data(std::move(itemData)), index(templateIndex) {}
    BindingValue data;
    int32_t index;
  };
  // An item made from its own template.
  class ListBindingResourceData final : public engine::Object {
   public:
    ListBindingResourceData(BindingValue itemData, ObjectTemplateRef itemResource)
        : data(std::move(itemData)), resource(std::move(itemResource)) {}
    BindingValue data;
    ObjectTemplateRef resource;
  };

  BindingProperty listBindingProperty;
  engine::Ref<ListController> listController;

  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  // A value that is not a list keeps the elements there are.
  void UpdateList();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
