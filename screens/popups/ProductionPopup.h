#pragma once

#include "platform/engine/Object.h"
#include "ui/frames/UIPopup.h"

class ListController;

// Every standing producer in one list: each entry shows its building, its
// running and finished products, and opens that producer.
class ProductionPopup final : public UIPopup<> {
  ENGINE_REFLECT(ProductionPopup)
  engine::Ref<ListController> producerList;

 protected:
  void OnPropertiesSet() override;
  void OnAfterDisappear() override;
};
