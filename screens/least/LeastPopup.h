#pragma once

#include <string>
#include <vector>

#include "screens/least/LeastFrameView.h"
#include "ui/frames/UIPopup.h"

// The fields a least frame lists: those its properties class adds to the
// frame's base record.
template <class T, class Base>
const std::vector<std::string>& LeastFieldNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    const auto& fields = T::Fields().fields();
    for (size_t i = Base::Fields().fields().size(); i < fields.size(); ++i) out.push_back(fields[i].name);
    return out;
  }();
  return names;
}

// Stands in for a popup until its screen is built: shows what it was shown
// with and closes.
template <class T>
class LeastPopup final : public UIPopup<T> {
  ENGINE_REFLECT(LeastPopup)

 protected:
  void OnInitialized() override {
    engine::Ref<LeastPopup> self(this);
    LeastFrameView::WireClose(*this->gameObject(), [self] {
      if (self) self->Close();
    });
  }
  void OnPropertiesSet() override {
    LeastFrameView::Fill(*this->gameObject(), this->id, this->properties.get(),
                         LeastFieldNames<T, UIPopupProperties>());
  }
};

template <class T>
const engine::FieldTable<LeastPopup<T>>& LeastPopup<T>::Fields() {
  static const engine::FieldTable<LeastPopup<T>> table =
      engine::FieldTable<LeastPopup<T>>().Inherit(UIPopup<T>::Fields());
  return table;
}
