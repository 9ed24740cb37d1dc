#pragma once

#include "screens/least/LeastFrameView.h"
#include "screens/least/LeastPopup.h"
#include "ui/frames/UIPanel.h"
#include "ui/system/UIControlModule.h"

// Stands in for a panel until its screen is built: shows what it was shown
// with and hides.
template <class T>
class LeastPanel final : public UIPanel<T> {
  ENGINE_REFLECT(LeastPanel)

 protected:
  void OnInitialized() override {
    engine::Ref<LeastPanel> self(this);
    LeastFrameView::WireClose(*this->gameObject(), [self] {
      if (self && self->manager) self->manager->HidePanel(self->id);
    });
  }
  void OnPropertiesSet() override {
    LeastFrameView::Fill(*this->gameObject(), this->id, this->properties.get(),
                         LeastFieldNames<T, UIPanelProperties>());
  }
};

template <class T>
const engine::FieldTable<LeastPanel<T>>& LeastPanel<T>::Fields() {
  static const engine::FieldTable<LeastPanel<T>> table =
      engine::FieldTable<LeastPanel<T>>().Inherit(UIPanel<T>::Fields());
  return table;
}
