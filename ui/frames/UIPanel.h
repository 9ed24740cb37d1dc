#pragma once

#include "ui/frames/UIFrame.h"
#include "ui/panels/UIPanelProperties.h"

// Marks a frame the panel layer takes.
class IUIPanel {
 public:
  virtual ~IUIPanel() = default;
};

// A panel shown with properties of class T; the plain panel is UIPanel<>.
template <class T = UIPanelProperties>
class UIPanel : public UIFrame<T>, public IUIPanel {
  ENGINE_REFLECT(UIPanel)
  static_assert(std::is_base_of_v<UIPanelProperties, T>);

  // A panel only changes parent; its place among the siblings stays.
  void SetParent(engine::GameObject* parent, int) override { this->gameObject()->SetParent(parent, false); }
};

template <class T>
const engine::FieldTable<UIPanel<T>>& UIPanel<T>::Fields() {
  static const engine::FieldTable<UIPanel<T>> table = engine::FieldTable<UIPanel<T>>().Inherit(UIFrame<T>::Fields());
  return table;
}

// The plain panel is compiled once, in UIFrame.cpp.
extern template class UIFrame<UIPanelProperties>;
extern template class UIPanel<UIPanelProperties>;
