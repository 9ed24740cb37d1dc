#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/utils/pools/ObjectTemplate.h"
#include "platform/engine/FieldTable.h"
#include "ui/binders/UIListBinder.h"

// A bound list of shop elements, each a data value with the view it is shown
// with. The list owns its elements; a rebuilt list keeps the old ones until
// the binders have been told of the new.
class ShopElements {
 public:
  void Add(BindingValue data, ObjectTemplateRef view) {
    next_.push_back(std::make_unique<UIListBinder::ListBindingResourceData>(std::move(data), std::move(view)));
  }
  // An element whose data is an object the list keeps alive with it.
  void Add(std::unique_ptr<engine::Object> data, ObjectTemplateRef view) {
    Add(BindingValue(data.get()), std::move(view));
    nextData_.push_back(std::move(data));
  }
  // Makes the elements added since the last call the list, and calls
  // `notify` while the old ones still live.
  template <class Notify>
  void Publish(Notify&& notify) {
    values_.clear();
    for (const auto& item : next_) values_.push_back(BindingValue(engine::Ref<engine::Object>(item.get())));
    notify();
    items_ = std::move(next_);
    data_ = std::move(nextData_);
    next_.clear();
    nextData_.clear();
  }
  void Clear() {
    values_.clear();
    items_.clear();
    next_.clear();
    data_.clear();
    nextData_.clear();
  }
  const BindingValue::List& values() const { return values_; }

  // The read-only list property `name` of T, read with `getter`.
  template <class T>
  static engine::FieldInfo Field(const char* name, const BindingValue::List& (T::*getter)() const) {
    engine::FieldInfo list;
    list.name = name;
    list.kind = engine::FieldKind::List;
    list.elementKind = engine::FieldKind::Object;
    list.readOnly = true;
    list.get = [getter](const void* self) { return BindingValue((static_cast<const T*>(self)->*getter)()); };
    return list;
  }

 private:
  BindingValue::List values_;
  std::vector<std::unique_ptr<UIListBinder::ListBindingResourceData>> items_;
  std::vector<std::unique_ptr<UIListBinder::ListBindingResourceData>> next_;
  std::vector<std::unique_ptr<engine::Object>> data_;
  std::vector<std::unique_ptr<engine::Object>> nextData_;
};
