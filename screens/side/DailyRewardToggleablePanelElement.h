#pragma once

#include <cstdint>

#include "framework/utils/DateTime.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "screens/side/ToggleablePanelElement.h"

class MetaEntity;

// The daily reward's button in the side column: shown on the home island
// once the daily login is open, with a badge while a day or a chest waits;
// it opens the daily rewards.
class DailyRewardToggleablePanelElement final : public ToggleablePanelElement, public IAnyDailyRewardListener {
  ENGINE_REFLECT(DailyRewardToggleablePanelElement)

  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void OpenPopup();

  void OnAnyDailyReward(MetaEntity*, int32_t, int32_t, DateTime, int32_t) override { UpdateStatus(); }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};
