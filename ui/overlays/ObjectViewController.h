#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "ui/overlays/IObjectView.h"

// Shows its own object and takes it away, for clips and buttons.
class ObjectViewController final : public engine::Behaviour, public engine::Reflectable, public IObjectView {
  ENGINE_REFLECT(ObjectViewController)
  void Show() override;
  void Return() override;
};
