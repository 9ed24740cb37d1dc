#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/events/in_game_events/InGameEventEndPopupProperties.h"
#include "game/events/in_game_events/InGameEventLevelUpPopupProperties.h"
#include "game/events/in_game_events/InGameEventTeaserPopupProperties.h"
#include "game/events/in_game_events/InGameEventViewModel.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/Routine.h"
#include "platform/entities/EntityHandle.h"
#include "screens/events/InGameEventInfoPopupProperties.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/frames/UIPopup.h"
#include "ui/rewards/RewardViewModel.h"

class ConfigEntity;
class LevelBottomPanel;
namespace ui {
class ScrollRect;
}

// Compiled once, in InGameEventPopups.cpp.
extern template class UIFrame<InGameEventEndPopupProperties>;
extern template class UIPopup<InGameEventEndPopupProperties>;
extern template class UIFrame<InGameEventInfoPopupProperties>;
extern template class UIPopup<InGameEventInfoPopupProperties>;
extern template class UIFrame<InGameEventLevelUpPopupProperties>;
extern template class UIPopup<InGameEventLevelUpPopupProperties>;
extern template class UIFrame<InGameEventTeaserPopupProperties>;
extern template class UIPopup<InGameEventTeaserPopupProperties>;

// One level of an event's reward list: locked ahead, active at the level
// reached, completed behind; every fifth level ends a row without a line.
class InGameEventRewardViewModel final : public ViewModelBase {
  ENGINE_REFLECT(InGameEventRewardViewModel)
  using Data = InGameEventRewardViewModel_Data;

  // With an InGameEventRewardCell; anything else changes nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const Data& data);

  int32_t Level() const { return level_; }
  bool IsLocked() const { return isLocked_; }
  bool IsActive() const { return isActive_; }
  bool IsCompleted() const { return isCompleted_; }
  bool CanShowLine() const { return canShowLine_; }
  bool IsLastItem() const { return isLastItem_; }
  RewardValue* Reward() const { return reward_.get(); }

 private:
  int32_t level_ = 0;
  bool isLocked_ = false, isActive_ = false, isCompleted_ = false, canShowLine_ = false, isLastItem_ = false;
  std::unique_ptr<RewardValue> reward_;
};

// The events that show in the list (those without live dates), each in its
// own list template; refilled whenever any event changes or goes.
class InGameEventsPopup final : public UIPopup<>,
                                public IAnyInGameEventListener,
                                public IAnyInGameEventRemovedListener {
  ENGINE_REFLECT(InGameEventsPopup)
  ~InGameEventsPopup() override;

  std::vector<engine::Object*> EventList() const;
  size_t EventCount() const { return entries_.size(); }

  void OnAnyInGameEvent(MetaEntity*, int32_t, const std::optional<DateTime>&) override { Fill(); }
  void OnAnyInGameEventRemoved(MetaEntity*) override { Fill(); }

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void Fill();
  entities::EntityHandle<MetaEntity> metaListener_;
  std::vector<std::unique_ptr<engine::Object>> entries_;
};

// Introduces an event before it starts and before its first entry; its
// enter button goes into the event's world.
class InGameEventTeaserPopup final : public UIPopup<InGameEventTeaserPopupProperties> {
  ENGINE_REFLECT(InGameEventTeaserPopup)
  engine::Ref<InGameEventViewModel> eventViewModel;

  const std::string& EventId() const;
  void Enter();

 protected:
  void OnBeforeAppear() override;
};

// An event's level rewards, from inside its world.
class InGameEventInfoPopup final : public UIPopup<InGameEventInfoPopupProperties> {
  ENGINE_REFLECT(InGameEventInfoPopup)
  engine::Ref<ui::ScrollRect> rect;
  // Shows the event's name, time and level cells.
  engine::Ref<InGameEventViewModel> eventViewModel;

 protected:
  void OnBeforeAppear() override;

 private:
  engine::RoutineHandle scroll_;
};

// A level reached inside an event's world: the level's reward and the plant
// it unlocks, which the bottom panel then shows arriving.
class InGameEventLevelUpPopup final : public UIPopup<InGameEventLevelUpPopupProperties> {
  ENGINE_REFLECT(InGameEventLevelUpPopup)
  engine::Ref<LevelBottomPanel> levelBottomPanel;

  const std::string& PlantId() const { return plantId_; }
  // The plant as the player knows it.
  const std::string& PlantName() const { return plantName_; }
  bool HasPlant() const { return hasPlant_; }
  bool HasReward() const { return !rewards_.empty(); }
  std::vector<engine::Object*> Rewards() const;

  void ClosePopup();
  bool Back() override {
    ClosePopup();
    return true;
  }

 protected:
  void OnBeforeAppear() override;
  void OnAfterAppear() override;
  void OnAfterDisappear() override;

 private:
  std::string plantId_;
  std::string plantName_;
  bool hasPlant_ = false;
  std::vector<std::unique_ptr<RewardValue>> rewards_;
};

// An ended event: the levels reached with their rewards, and once per event
// one more level for diamonds.
class InGameEventEndPopup final : public UIPopup<InGameEventEndPopupProperties> {
  ENGINE_REFLECT(InGameEventEndPopup)
  static constexpr const char* kCostCurrency = "diamond";
  engine::Ref<ui::ScrollRect> rect;
  // The event's own view model, whose collect command the layout binds.
  engine::Ref<InGameEventViewModel> eventViewModel;

  bool CanBuyMoreReward() const { return canBuyMoreReward_; }
  bool CanAffordBuyMoreReward() const { return canAffordBuyMoreReward_; }
  double UpgradeRewardPrice() const { return upgradeRewardPrice_; }
  const std::string& Cost() const { return cost_; }
  const std::string& CostCurrency() const { return costCurrency_; }
  RewardValue* NextReward() const { return nextReward_.get(); }
  int32_t TotalLevel() const { return totalLevel_; }
  int32_t CurrentLevel() const { return currentLevel_; }
  std::vector<engine::Object*> Rewards() const;
  const std::vector<std::unique_ptr<InGameEventRewardCell>>& RewardCells() const { return cells_; }

  void OnBuyMoreReward();

 protected:
  void OnBeforeAppear() override;

 private:
  MetaEntity* Event() const;
  void UpdateContent();
  void FillRewards(int32_t playerLevel);

  ConfigEntity* inGameEventConfigEntity_ = nullptr;
  std::vector<std::pair<std::string, std::shared_ptr<RewardViewModel_RewardData>>> levelRewards_;
  bool canBuyMoreReward_ = false, canAffordBuyMoreReward_ = false;
  double upgradeRewardPrice_ = 0;
  std::string cost_, costCurrency_;
  std::unique_ptr<RewardValue> nextReward_;
  int32_t totalLevel_ = 0, currentLevel_ = 0;
  std::vector<std::unique_ptr<InGameEventRewardCell>> cells_;
  engine::RoutineHandle scroll_;
};

// The reward list of an event's levels below `playerLevel`, as the list
// binders take it.
std::vector<std::unique_ptr<InGameEventRewardCell>> InGameEventRewardCells(
    const std::vector<std::pair<std::string, std::shared_ptr<RewardViewModel_RewardData>>>& rewards,
    int32_t playerLevel);
