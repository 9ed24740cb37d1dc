#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

// What the producer popup is shown with: the producer it opens on.
class ProducerPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(ProducerPopupProperties)
  std::string configId;
};

inline const engine::FieldTable<ProducerPopupProperties>& ProducerPopupProperties::Fields() {
  using T = ProducerPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("configId", &T::configId);
    return t;
  }();
  return table;
}
