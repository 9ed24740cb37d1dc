#pragma once

#include "framework/utils/DateTime.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/island_pass/island_pass.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "screens/side/ToggleablePanelElement.h"

class MetaEntity;
namespace ui {
class Text;
}

// The island fund's button on the home island once a player-level fund
// exists, badged while one of its rewards waits.
class IslandFundToggleablePanelElement final : public ToggleablePanelElement, public IAnyFundListener {
  ENGINE_REFLECT(IslandFundToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void OpenPopup();

  void OnAnyFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&, const std::vector<int32_t>&) override {
    UpdateStatus();
  }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The island pass's button from the pass's unlock level, bought or not; its
// badge asks the player to look at it once, then follows claimable rewards.
class IslandPassToggleablePanelElement final : public ToggleablePanelElement,
                                               public IAnyIslandPassListener,
                                               public IAnyIslandPassRemovedListener,
                                               public IAnyPlayerLevelListener {
  ENGINE_REFLECT(IslandPassToggleablePanelElement)
  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void OpenIslandPassPopup();

  void OnAnyIslandPass(MetaEntity*, bool, int32_t, DateTime, DateTime) override { UpdateStatus(); }
  void OnAnyIslandPassRemoved(MetaEntity*) override { UpdateStatus(); }
  void OnAnyPlayerLevel(MetaEntity*, int32_t) override { UpdateStatus(); }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The season pass's button while a season runs, with the time left on it.
class SeasonPassToggleablePanelElement final : public ToggleablePanelElement,
                                               public IAnySeasonPassListener,
                                               public IAnySeasonPassRemovedListener,
                                               public IAnyFundListener {
  ENGINE_REFLECT(SeasonPassToggleablePanelElement)
  engine::Ref<ui::Text> timerText;

  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void UpdateRemainingTime();
  void OpenPopup();
  void Update() override;

  void OnAnySeasonPass(MetaEntity*, DateTime, int32_t, int32_t) override { UpdateStatus(); }
  void OnAnySeasonPassRemoved(MetaEntity*) override { UpdateStatus(); }
  void OnAnyFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&, const std::vector<int32_t>&) override {
    UpdateStatus();
  }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
  // The second the timer last showed, so it is written once a second.
  int64_t lastSecond_ = -1;
};
