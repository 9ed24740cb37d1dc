#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

// Makes its rectangle fill its anchors exactly whenever it is enabled.
class FitRectTransform final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(FitRectTransform)

 protected:
  void OnEnable() override;
};
