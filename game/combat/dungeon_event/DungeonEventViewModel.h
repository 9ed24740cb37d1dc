#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/dungeon_event/DungeonEventExtensions.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

// A stage of the track: the event and the stage's requirement.
using DungeonEventLevel = std::pair<entities::EntityHandle<MetaEntity>, int32_t>;

// The dungeon event's panel: whether it runs, its stages, the progress bar
// over the whole track and within the current stage, the next stage's free
// reward and the time left.
class DungeonEventViewModel final : public ViewModelBase,
                                    public IAnyDungeonEventProgressionListener,
                                    public IAnyDungeonEventProgressionRemovedListener {
  ENGINE_REFLECT(DungeonEventViewModel)
  ~DungeonEventViewModel() override;

  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  void Update() override;

  bool HasEvent() const { return hasEvent_; }
  const std::vector<DungeonEventLevel>& Levels() const { return levels_; }
  // The stages' requirements, for list binders.
  std::vector<int32_t> LevelRequirements() const;
  float ProgressionNormalized() const { return progressionNormalized_; }
  double NextProgression() const { return nextProgression_; }
  int32_t NextRequirement() const { return nextRequirement_; }
  const std::vector<DungeonEventExtensions::Reward>& NextRewards() const { return nextRewards_; }
  std::vector<RewardValue*> NextRewardCells() const { return nextCells_.Values(); }
  bool IsAllStagesCompleted() const { return isAllStagesCompleted_; }
  bool HasUnclaimedRewards() const { return hasUnclaimedRewards_; }
  const std::string& RemainingTime() const { return remainingTime_; }

  // The ended popup once the event ended, else the rewards popup, and the
  // info popup the first time for this rotation.
  void OpenPopup();
  void OpenInfoPopup();

  void OnAnyDungeonEventProgression(MetaEntity* entity, int32_t passedLevels,
                                    const OrderedMap<int32_t, std::pair<bool, bool>>& claimedRewards) override;
  void OnAnyDungeonEventProgressionRemoved(MetaEntity* entity) override;

 private:
  void UpdateEvent();
  void UpdateProgression(const MetaEntity& event);
  void UpdateRemainingTime();

  entities::EntityHandle<MetaEntity> listener_;
  entities::EntityHandle<MetaEntity> event_;
  std::vector<DungeonEventLevel> levels_;
  std::vector<DungeonEventExtensions::Reward> nextRewards_;
  RewardValues nextCells_;
  std::string remainingTime_;
  int64_t shownSecond_ = -1;
  float progressionNormalized_ = 0;
  double nextProgression_ = 0;
  int32_t nextRequirement_ = 0;
  bool hasEvent_ = false, isAllStagesCompleted_ = false, hasUnclaimedRewards_ = false;
};

// One stage of the track: its two rewards, the paid one's price and what is
// reached and claimed.
class DungeonEventLevelViewModel final : public ViewModelBase, public IAnyDungeonEventProgressionListener {
  ENGINE_REFLECT(DungeonEventLevelViewModel)
  ~DungeonEventLevelViewModel() override;

  // The stage's requirement, of the dungeon event there is.
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Initialize(const DungeonEventLevel& level);
  void Destroy() override;

  int32_t Requirement() const { return requirement_; }
  const std::vector<DungeonEventExtensions::Reward>& FreeRewards() const { return freeRewards_; }
  const std::vector<DungeonEventExtensions::Reward>& PaidRewards() const { return paidRewards_; }
  std::vector<RewardValue*> FreeRewardCells() const { return freeCells_.Values(); }
  std::vector<RewardValue*> PaidRewardCells() const { return paidCells_.Values(); }
  const std::string& PaidCost() const { return paidCost_; }
  bool IsUnlocked() const { return isUnlocked_; }
  bool IsFreeClaimed() const { return isFreeClaimed_; }
  bool IsPaidClaimed() const { return isPaidClaimed_; }
  bool IsFreeUnlockedAndNotClaimed() const { return isUnlocked_ && !isFreeClaimed_; }
  bool IsPaidBuyable() const { return isUnlocked_ && !isPaidClaimed_; }

  void ClaimFree();
  // To the shop when the price cannot be paid; through the purchase
  // confirmation unless the player turned it off.
  void BuyPaid();

  void OnAnyDungeonEventProgression(MetaEntity* entity, int32_t passedLevels,
                                    const OrderedMap<int32_t, std::pair<bool, bool>>& claimedRewards) override;

 private:
  void RemoveListener();
  void UpdateStatus();

  entities::EntityHandle<MetaEntity> event_;
  int32_t requirement_ = 0;
  std::vector<DungeonEventExtensions::Reward> freeRewards_, paidRewards_;
  RewardValues freeCells_, paidCells_;
  std::string paidCost_;
  bool isUnlocked_ = false, isFreeClaimed_ = false, isPaidClaimed_ = false;
};
