#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binders/UIListBinder.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/rewards/RewardViewModel.h"

class ConfigEntity;

// The butterfly event of the loaded world as its cell and popup show it:
// its look, level and pieces, the time to its reset and the next rewards.
// The piece count holds back the butterflies still flying to the icon, so
// it rises as each one lands.
class ButterflyEventViewModel final : public ViewModelBase,
                                      public IAnyButterflyEventListener,
                                      public IAnyButterflyEventRemovedListener,
                                      public ILevelUpListener,
                                      public ILevelUpRemovedListener {
  ENGINE_REFLECT(ButterflyEventViewModel)
  ~ButterflyEventViewModel() override;

  // The argument is ignored: the event is the loaded world's.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  // Forgets the event and the configuration.
  void Reset();

  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }
  const engine::SpritePtr& Icon() const { return icon_; }
  const engine::SpritePtr& Banner() const { return banner_; }
  int32_t Level() const { return level_; }
  int32_t TotalLevel() const { return totalLevel_; }
  int32_t Piece() const { return piece_; }
  int32_t RequiredPieces() const { return requiredPieces_; }
  int32_t UnlockLevel() const { return unlockLevel_; }
  const std::string& RemainingTime() const { return remainingTime_; }
  bool IsReadyToCollect() const { return isReadyToCollect_; }
  bool IsEventCompleted() const { return isEventCompleted_; }
  // The current level's reward; empty once the event is completed.
  RewardValue* CurrentReward() const { return currentReward_.get(); }
  // The current level's reward (template 0) and the next two (template 1).
  std::vector<UIListBinder::ListBindingIndexData*> Rewards() const;
  const std::vector<std::unique_ptr<RewardValue>>& RewardValues() const { return rewardValues_; }

  void OpenEventPopup();

  void OnAnyButterflyEvent(MetaEntity* entity, const std::optional<DateTime>& resetDate,
                           ButterflyEventState state) override;
  void OnAnyButterflyEventRemoved(MetaEntity* entity) override;
  void OnLevelUp(MetaEntity* entity) override;
  void OnLevelUpRemoved(MetaEntity* entity) override;
  void Update() override;

 protected:
  void OnDestroy() override;

 private:
  // Takes the loaded world's event when it is not the one followed already.
  void AttachEvent();
  void UpdateInfo();
  void UpdatePieces();
  void UpdateRewards();
  void UpdateRemainingTime();
  void ListenToEvent(MetaEntity& event);
  void StopListeningToEvent();
  void ListenToFlights();
  void StopListeningToFlights();
  void OnFlyingObject(FlyingObjectModule* sender, const FlyingObjectEventArgs& args);

  entities::EntityHandle<MetaEntity> event_;
  entities::EntityHandle<MetaEntity> listener_;
  FlyingObjectModule* flights_ = nullptr;
  bool hasConfig_ = false;
  std::string configId_;
  std::string name_, description_, remainingTime_;
  engine::SpritePtr icon_, banner_;
  int32_t level_ = 1, totalLevel_ = 0, piece_ = 0, requiredPieces_ = 0, unlockLevel_ = 0;
  bool isReadyToCollect_ = false, isEventCompleted_ = false;
  std::unique_ptr<RewardValue> currentReward_;
  std::vector<std::unique_ptr<RewardValue>> rewardValues_;
  std::vector<std::unique_ptr<UIListBinder::ListBindingIndexData>> rewards_;
};
