#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/Text.h"
#include "ui/tooltips/TooltipData.h"

// The title-and-text tooltip. It takes its final size in the frame it opens.
class GenericTooltipObject final : public TooltipObject<GenericTooltipData> {
  ENGINE_REFLECT(GenericTooltipObject)
  engine::Ref<ui::Text> title;
  engine::Ref<ui::Text> description;

 protected:
  void OnCreate(GenericTooltipData& data) override;
  void OnRemove(GenericTooltipData&) override {}
};
