/*
 * Declares the bound state of a single in-game event, of the daily event's button and of an event
 * world's board. The getters return cached members, so reading them costs little and does no game
 * lookup. The first two view models are themselves the listeners that entities call, and their
 * Update adds the values that depend on the clock; the board relies on polling alone. Initialize
 * has to run before the values mean anything, and Destroy or the destructor ends the
 * registrations.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/DateTime.h"
#include "game/events/in_game_events/InGameEventVisualData.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

// One level's cell of an event's reward list, as a bound value.
class InGameEventRewardCell final : public engine::Object {
 public:
  // A copy of the matching entry in rewards_, wrapped in an engine object so that a list can bind
  // to a pointer.
  InGameEventRewardViewModel_Data data;
};

// One in-game event as the interface shows it: its name and time left, the
// fee and free entries of the next entry, its level and rewards, and its
// enter and collect commands.
class InGameEventViewModel final : public ViewModelBase,
                                   public IInGameEventListener,
                                   public IInGameEventStatusListener,
                                   public IInGameEventMetricsListener,
                                   public ICurrencyListener {
  ENGINE_REFLECT(InGameEventViewModel)
  enum class State : int32_t { Free = 0, Paid = 1, Locked = 2 };
  using Status = InGameEventStatusComponent_Status;
  using RewardCell = InGameEventRewardViewModel_Data;

  ~InGameEventViewModel() override;

  // The event's entity or id; absent: the event whose world is shown.
  void Initialize(const BindingValue& arg) override;
  // Binds to a live entity, and so receives its later changes.
  void Initialize(MetaEntity& event);
  // Uses the entity with this id if there is one, otherwise shows what the config alone can tell.
  void Initialize(const std::string& eventId);
  void Destroy() override;

  const std::string& ID() const { return id_; }
  const std::string& Name() const { return name_; }
  const std::string& RemainingTime() const { return remainingTime_; }
  const std::string& EntryRefreshRemainingTime() const { return entryRefreshRemainingTime_; }
  bool CanAfford() const { return canAfford_; }
  const std::string& EntranceFee() const { return entranceFee_; }
  State CurrentState() const { return currentState_; }
  // Free entries still left, not entries made.
  int32_t EntranceCount() const { return entranceCount_; }
  int32_t FreeCount() const { return freeCount_; }
  int32_t CurrentLevel() const { return currentLevel_; }
  int32_t MaxLevel() const { return maxLevel_; }
  double CurrentProgression() const { return currentProgression_; }
  double MaxProgression() const { return maxProgression_; }
  // A reference to the cached list, whose contents are replaced at each UpdateRewards.
  const std::vector<RewardCell>& Rewards() const { return rewards_; }
  // The same levels as the cells of a reward list.
  std::vector<InGameEventRewardCell*> RewardCells() const;
  const std::pair<std::string, std::shared_ptr<RewardViewModel_RewardData>>& CurrentReward() const {
    return currentReward_.Get();
  }
  // The same reward as CurrentReward, in the form used for binding.
  RewardValue* CurrentRewardValue() const { return currentReward_.Value(); }
  Status GetStatus() const { return status_; }
  bool IsCompleted() const { return isCompleted_; }
  // Empty when the event names no visual data or when the asset could not be loaded.
  const std::optional<InGameEventVisualData>& VisualData() const { return visualData_; }
  // Bound as the asset's path, which the visual data's view model loads.
  const std::string& VisualDataPath() const { return visualDataPath_; }

  // The teaser before the first entry, the end popup once it ended.
  void EnterWithPopup();
  // Asks for entry at once, whatever the status, and opens no popup.
  void Enter();
  void CollectRewards();

  void OnInGameEvent(MetaEntity* entity, int32_t enterAmount, const std::optional<DateTime>& entryRefreshDate) override;
  void OnInGameEventStatus(MetaEntity* entity, Status value) override;
  void OnInGameEventMetrics(MetaEntity* entity, const InGameEventMetricsComponent_Data& data) override;
  void OnCurrency(MetaEntity* entity, double amount) override;

  void Update() override;

 private:
  // The event must not be null, and earlier listeners must have been removed.
  void SetEntity(MetaEntity* event);
  void SetId(const std::string& id);
  void RemoveListeners();
  void UpdateRemainingTime();
  void UpdateCost();
  void UpdateCount();
  void UpdateEntryRefreshTime();
  // True when the level differs from the one before the call.
  bool UpdateProgression();
  void UpdateRewards(int32_t playerLevel);
  void UpdateCurrentReward(int32_t playerLevel);
  void UpdateStatus();

  // Handles are used instead of plain pointers because an entity can go away while the view is
  // still open; Get is tested for null before each use.
  entities::EntityHandle<MetaEntity> event_;
  entities::EntityHandle<MetaEntity> feeCurrency_;
  // Time of the last refresh in Update, compared by whole seconds to limit how often the countdown
  // is rebuilt.
  DateTime lastDate_{};
  std::string id_, name_, remainingTime_, entryRefreshRemainingTime_, entranceFee_, visualDataPath_;
  bool canAfford_ = false, isCompleted_ = false;
  State currentState_ = State::Free;
  int32_t entranceCount_ = 0, freeCount_ = 0, currentLevel_ = 1, maxLevel_ = 0;
  double currentProgression_ = 0, maxProgression_ = 0;
  std::vector<RewardCell> rewards_;
  // Matches rewards_ in length and order. The cells are allocated one by one, so their addresses
  // hold while the vector grows.
  std::vector<std::unique_ptr<InGameEventRewardCell>> rewardCells_;
  BoundReward currentReward_;
  Status status_ = Status::Started;
  std::optional<InGameEventVisualData> visualData_;
};

// Names for InGameEventViewModel::State, to be kept in step with its values.
const engine::EnumInfo& InGameEventViewModelStateNames();

// The daily live event's button: locked, cooling down, running or ready.
class DailyLiveInGameEventViewModel final : public ViewModelBase,
                                            public IAnyInGameEventListener,
                                            public IAnyInGameEventRemovedListener,
                                            public IAnyDailyLiveInGameEventListener {
  // The numbers below are repeated in the name table of the source file, so the two must be
  // changed together.
  ENGINE_REFLECT(DailyLiveInGameEventViewModel)
  enum class State : int32_t { Locked = 0, Cooldown = 1, Started = 2, Ready = 3 };

  ~DailyLiveInGameEventViewModel() override;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const std::string& TimeLimit() const { return timeLimit_; }
  const std::string& Cooldown() const { return cooldown_; }
  const std::string& CooldownShort() const { return cooldownShort_; }
  State GetStatus() const { return status_; }
  const std::string& EventId() const { return eventId_; }

  void StartEvent();
  void OpenPopup();

  // Called for whichever event changed, not just the daily one. UpdateStatus therefore ignores the
  // arguments and looks up its own event each time.
  void OnAnyInGameEvent(MetaEntity*, int32_t, const std::optional<DateTime>&) override { UpdateStatus(); }
  void OnAnyInGameEventRemoved(MetaEntity*) override { UpdateStatus(); }
  void OnAnyDailyLiveInGameEvent(MetaEntity*, const std::optional<DateTime>&) override { UpdateStatus(); }

  void Update() override;

 private:
  void UpdateStatus();
  void UpdateTime();

  // Created by Initialize and destroyed by Destroy; it exists only to carry this object's
  // listeners.
  entities::EntityHandle<MetaEntity> listener_;
  std::string timeLimit_, cooldown_, cooldownShort_, eventId_;
  State status_ = State::Locked;
};

// Whether an event world's board has grown full again since it was left.
class WorldInGameEventViewModel final : public ViewModelBase {
  ENGINE_REFLECT(WorldInGameEventViewModel)
  void Initialize(const BindingValue& arg) override;
  bool IsFilled() const { return isFilled_; }
  void Update() override;

 private:
  void Refresh();
  // The world id comes from the event's config and is the key for the board's date in the stats.
  std::string eventId_, worldId_;
  bool isFilled_ = false;
};
