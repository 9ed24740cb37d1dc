/*
 * Presents a reward track to the UI: its level, points, next reward and whether a claim is
 * possible. Initialize binds to an owner entity and listens to its track and to flying objects;
 * Refresh copies the track's state into fields and raises the property changes; Destroy lets go of
 * all of it. ClaimRewards changes the track through AdvanceLevel and leaves the displayed fields
 * to a later Refresh.
 */
#include "game/shop/reward_progression/RewardProgressionViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/shop/reward_progression/RewardProgressionExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "ui/binding/EntityValue.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/rewards/RewardProgressionExtensions.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<RewardProgressionViewModel>& RewardProgressionViewModel::Fields() {
  using T = RewardProgressionViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("targetId", &T::targetId)
                                                 .Property("CurrentLevel", &T::CurrentLevel)
                                                 .Property("CurrentPoints", &T::CurrentPoints)
                                                 .Property("RequiredPoints", &T::RequiredPoints)
                                                 .Property("IsCompleted", &T::IsCompleted)
                                                 .Property("NextReward", &T::NextReward)
                                                 .Property("CanClaimRewards", &T::CanClaimRewards)
                                                 .Method("ClaimRewards", &T::ClaimRewards);
  return table;
}

RewardProgressionViewModel::~RewardProgressionViewModel() { Destroy(); }

void RewardProgressionViewModel::Initialize(const BindingValue& arg) { Initialize(EntityValue::Of(arg)); }

void RewardProgressionViewModel::Initialize(MetaEntity* owner) {
  // Comes before the checks, so a null owner or one without a track leaves the view model unbound
  // instead of still attached to the previous entity.
  Destroy();
  if (owner == nullptr || !owner->hasRewardProgression()) return;
  // Held as a handle, not a pointer, because the entity can be destroyed while the view is still
  // open; later uses go through Get and test for null.
  owner_ = entities::EntityHandle<MetaEntity>(owner);
  owner->AddRewardProgressionListener(static_cast<IRewardProgressionListener*>(this));
  // Placed before the UI manager check, so the values are filled even when there are no flights to
  // listen to.
  Refresh();
  if (UIManager::GetInstance() == nullptr) return;
  if (FlyingObjectModule* flights = UIManager::GetModule<FlyingObjectModule>()) {
    // One handler serves both events, so the values are read again when a flight to this target is
    // created and when it lands.
    const FlyingObjectModule::FlyingObjectEvent::Handler handler(this, &RewardProgressionViewModel::OnFlyingObject);
    flights->OnFlyingObjectCreated.Subscribe(handler);
    flights->OnFlyingObjectReached.Subscribe(handler);
    flights_ = engine::Ref<FlyingObjectModule>(flights);
  }
}

void RewardProgressionViewModel::Destroy() {
  // Uses the stored module, the one that was subscribed to, with a handler built from the same
  // object and method as in Initialize so that it matches. Skipping this would leave the module
  // calling a destroyed view model.
  if (FlyingObjectModule* flights = flights_.get()) {
    const FlyingObjectModule::FlyingObjectEvent::Handler handler(this, &RewardProgressionViewModel::OnFlyingObject);
    flights->OnFlyingObjectCreated.Unsubscribe(handler);
    flights->OnFlyingObjectReached.Unsubscribe(handler);
  }
  flights_ = {};
  // The owner may be gone, or may have lost its listener component, before the view model is;
  // either way there is nothing left to remove.
  if (MetaEntity* owner = owner_.Get(); owner != nullptr && owner->hasRewardProgressionListener())
    owner->RemoveRewardProgressionListener(static_cast<IRewardProgressionListener*>(this));
  owner_.Reset();
}

void RewardProgressionViewModel::ClaimRewards() {
  // AdvanceLevel checks the points and the maximum level itself, so a call made from an outdated
  // display changes nothing.
  if (MetaEntity* owner = owner_.Get()) RewardProgressionExtensions::AdvanceLevel(*owner);
}

void RewardProgressionViewModel::OnFlyingObject(FlyingObjectModule*, const FlyingObjectEventArgs& args) {
  if (args.data && args.data->targetId == targetId) Refresh();
}

void RewardProgressionViewModel::Refresh() {
  const MetaEntity* owner = owner_.Get();
  ConfigEntity* config = nullptr;
  // If anything is missing, the last values stay on display and no change is raised.
  if (owner == nullptr || !owner->hasRewardProgression() ||
      !ConfigManager::TryGetConfig(owner->rewardProgression().configId, config) ||
      !config->hasRewardProgressionConfig())
    return;
  const RewardProgressionComponent& track = owner->rewardProgression();
  currentLevel_ = track.currentLevel;
  currentPoints_ = track.points;
  // Null stands for a completed track. With a maximum level of 5, levels 0 to 4 are looked up and
  // level 5 gives null without a lookup.
  const RewardProgressionConfigComponent_Data* level =
      track.currentLevel < RewardProgressionExtensions::GetRewardProgressionMaxLevel(*config)
          ? RewardProgressionExtensions::GetRewardProgressionLevelData(*config, track.currentLevel)
          : nullptr;
  if (level != nullptr) {
    requiredPoints_ = level->requiredPoints;
    isCompleted_ = false;
    FunctionData preview;
    // The same functions that grant a claimed level are run here just to learn what they would
    // give. The sandbox flag tells this preview from a real claim and has to be set before they
    // execute, since Refresh runs repeatedly.
    preview.isSandbox = true;
    preview.source = owner->hasUniqueId() ? owner->uniqueId().id : std::string();
    for (const auto& reward : level->rewardFunctions)
      if (reward) reward->Execute(&preview);
    const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&preview);
    // Only the first reward is shown. A level that yields none resets the value, so the reward of
    // the previous level does not linger.
    nextReward_->reward = rewards.allRewards.empty() ? decltype(nextReward_->reward){} : rewards.allRewards.front();
    OnPropertyChanged("NextReward");
  } else {
    // A completed track keeps gathering points but has no level to take.
    requiredPoints_ = 0;
    isCompleted_ = true;
  }
  canClaimRewards_ = currentPoints_ >= requiredPoints_;
  // These go out after their fields have all been written, so a binding that reads several of them
  // on one notification sees values from the same refresh.
  OnPropertyChanged("CanClaimRewards");
  OnPropertyChanged("CurrentLevel");
  OnPropertyChanged("CurrentPoints");
  OnPropertyChanged("RequiredPoints");
  OnPropertyChanged("IsCompleted");
}
