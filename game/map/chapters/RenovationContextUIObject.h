#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "platform/engine/Object.h"

class ChapterTaskViewModel;

// The pay widget over an available chapter task.
class RenovationContextUIObject : public ContextUIObject {
  ENGINE_REFLECT(RenovationContextUIObject)
  engine::Ref<ChapterTaskViewModel> viewModel;

  void OnShow() override;
  void OnHide() override;
};
