#pragma once

#include "generated/game/events/fortune_wheel/fortune_wheel.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "screens/side/ToggleablePanelElement.h"

class MetaEntity;

// The wheel's button in the side column: shown on the main island once the
// wheel is unlocked, with a badge while a free spin waits; it opens the wheel.
class FortuneWheelToggleablePanelElement final : public ToggleablePanelElement, public IAnyFortuneWheelListener {
  ENGINE_REFLECT(FortuneWheelToggleablePanelElement)

  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void OpenPopup();

  void OnAnyFortuneWheel(MetaEntity*, int32_t, int32_t, const std::optional<DateTime>&) override { UpdateStatus(); }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};
