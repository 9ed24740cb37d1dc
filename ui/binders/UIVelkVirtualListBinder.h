#pragma once

#include <unordered_map>

#include "framework/utils/Event.h"
#include "platform/engine/Object.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/BindingValue.h"
#include "ui/binding/UIBinderBase.h"
#include "ui/lists/IVelkVirtualLayoutData.h"

class ViewModelBase;

// The entries of a virtual grid from a list property of a view model: each
// realised cell's view model gets its entry, and lets go when the cell is
// released. Only an announced change of the list property rebuilds the
// cells; changes inside the list that nobody announces do not.
class UIVelkVirtualListBinder final : public UIBinderBase, public IVelkVirtualLayoutData {
  ENGINE_REFLECT(UIVelkVirtualListBinder)
  BindingProperty listBindingProperty;

  void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& args) override;
  // A value that is not a list changes nothing.
  void UpdateList();

  void AddListChangedHandler(const ListChangedHandler& handler) override { listChanged_.Subscribe(handler); }
  void RemoveListChangedHandler(const ListChangedHandler& handler) override { listChanged_.Unsubscribe(handler); }
  int ChildrenCount() const override;
  // An index outside the list is logged and binds nothing.
  void AddChildren(engine::GameObject* cell, int index) override;
  void RemoveChildren(engine::GameObject* cell) override;

  const BindingValue& currentList() const { return currentList_; }

 protected:
  void OnEnable() override;

 private:
  ViewModelBase* CellViewModel(engine::GameObject* cell);

  BindingValue currentList_;
  Event<const void*, const VirtualListChangedEventArgs&> listChanged_;
  std::unordered_map<const engine::GameObject*, engine::Ref<ViewModelBase>> viewModelCache_;
};
