/*
 * Drives a progress bar and its reward picture from one reward track. Initialize finds the track
 * and its configuration, hands the bar its limits and sets the first value; the bar's two events
 * then feed the fill, the point numbers and the reward. Values and limits are running totals over
 * all levels, so one movement of the bar can cross a level's end. Points still in flight are held
 * back from the total, and the landing of the last one starts the bar through ShowBar. Update then
 * takes the busy mark away, and Destroy undoes the subscriptions of Initialize.
 */
#include "ui/rewards/RewardProgressionUIAnimationController.h"

#include <cmath>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "ui/animation/ActiveUIAnimationExtensions.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/progress/UIAnimatedProgressBar.h"
#include "ui/rewards/RewardProgressionExtensions.h"
#include "ui/system/UIManager.h"
#include "ui/widgets/SlicedFilledImage.h"

namespace {

constexpr float kRewardSwapSeconds = 0.2f;

GameContext& Game() { return Contexts::sharedInstance().game(); }

}  // namespace

const engine::FieldTable<RewardProgressionUIAnimationController>& RewardProgressionUIAnimationController::Fields() {
  using T = RewardProgressionUIAnimationController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("progressBarImage", &T::progressBarImage)
                                                 .Field("progressBarContainer", &T::progressBarContainer)
                                                 .Field("progressBar", &T::progressBar)
                                                 .Field("rewardTransform", &T::rewardTransform)
                                                 .Field("flyingObjectTarget", &T::flyingObjectTarget)
                                                 .Property<bool>("IsCompleted", &T::IsCompleted)
                                                 .Property<RewardValue*>("NextReward", &T::NextRewardValue)
                                                 .Property<double>("CurrentPoints", &T::CurrentPoints)
                                                 .Property<double>("TargetPoints", &T::TargetPoints);
  return table;
}

void RewardProgressionUIAnimationController::Initialize(const BindingValue& arg) {
  if (const auto* id = arg.get<std::string>()) Initialize(*id);
}

void RewardProgressionUIAnimationController::Initialize(const std::string& trackId) {
  // Subscribed before the track is looked up, so both handlers stay attached even when the lookup
  // fails. That is why they check track_ first.
  flying_ = UIManager::GetInstance() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  if (flying_ != nullptr) {
    flying_->OnFlyingObjectCreated += {this, &RewardProgressionUIAnimationController::FlyingObjectCreated};
    flying_->OnFlyingObjectReached += {this, &RewardProgressionUIAnimationController::FlyingObjectReached};
  }
  track_ = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), trackId);
  config_ = nullptr;
  // The order matters: the configuration id may be read only once the track exists and has its
  // progression component.
  if (track_ == nullptr || !track_->hasRewardProgression() ||
      !ConfigManager::TryGetConfig(track_->rewardProgression().configId, config_)) {
    // A bar without its track shows nothing rather than reading a stale one.
    engine::Log::Error("No reward-progression track '" + trackId + "' for its bar");
    track_ = nullptr;
    config_ = nullptr;
    return;
  }
  if (progressBar) {
    // The bar asks for limits through this callback, which captures the controller itself, so it
    // must not be called after the controller is gone. On a repeating track the level cap is the
    // largest int.
    progressBar->Initialize([this](int32_t level) { return GetCumulativeLimit(level); }, MaxLevel());
    // The listeners go on before the first SetValue, so the events it raises already reach the
    // fill, the numbers and the reward.
    progressBar->OnValueChanged.AddListener({this, &RewardProgressionUIAnimationController::ProgressBarOnValueChanged});
    progressBar->OnLimitsChanged.AddListener(
        {this, &RewardProgressionUIAnimationController::ProgressBarOnLimitsChanged});
    progressBar->SetValue(GetCumulativePoints(), false);
  }
  // Sets the first reward directly, without relying on the bar to report a change of limits.
  UpdateReward(track_->rewardProgression().currentLevel);
  // Flights may have started before this bar subscribed. Their creation event was missed, so the
  // busy mark is added here.
  if (CountFlying() > 0) ActiveUIAnimationExtensions::AddActiveUIAnimation(Game(), TrackId());
}

void RewardProgressionUIAnimationController::Destroy() {
  if (progressBar) {
    progressBar->OnValueChanged.RemoveListener(
        {this, &RewardProgressionUIAnimationController::ProgressBarOnValueChanged});
    progressBar->OnLimitsChanged.RemoveListener(
        {this, &RewardProgressionUIAnimationController::ProgressBarOnLimitsChanged});
  }
  if (flying_ != nullptr) {
    flying_->OnFlyingObjectCreated -= {this, &RewardProgressionUIAnimationController::FlyingObjectCreated};
    flying_->OnFlyingObjectReached -= {this, &RewardProgressionUIAnimationController::FlyingObjectReached};
    flying_ = nullptr;
  }
}

std::string RewardProgressionUIAnimationController::TrackId() const {
  return track_ != nullptr && track_->hasUniqueId() ? track_->uniqueId().id : std::string();
}

// Without a configuration the cap is 0, and UpdateReward then treats level 0 and above as
// completed.
int32_t RewardProgressionUIAnimationController::MaxLevel() const {
  return config_ != nullptr ? RewardProgressionExtensions::GetRewardProgressionMaxLevel(*config_) : 0;
}

int RewardProgressionUIAnimationController::CountFlying() const {
  if (flying_ == nullptr) return 0;
  // The loop checks each flight again, so a null entry or a landed flight still in the list is not
  // counted.
  const auto* flights = flying_->GetFlyingObjectsWithTarget(flyingObjectTarget);
  if (flights == nullptr) return 0;
  int count = 0;
  for (const auto& flight : *flights)
    if (flight && flight->targetId == flyingObjectTarget && !flight->isReached) ++count;
  return count;
}

// Each flight under way holds back one point. With levels of 10 and 20 points done, 5 points in
// the current level and three flights in the air, the bar stands at 5 + 30 - 3 = 32 and reaches 35
// after the landing.
float RewardProgressionUIAnimationController::GetCumulativePoints() const {
  if (track_ == nullptr || config_ == nullptr) return 0;
  const auto& progress = track_->rewardProgression();
  return static_cast<float>(
      progress.points + RewardProgressionExtensions::GetCumulativePointsUntilLevel(*config_, progress.currentLevel) -
      CountFlying());
}

// The limit of a level is the total at its end, hence level + 1: with levels of 10 and 20 points,
// level 0 ends at 10 and level 1 at 30.
float RewardProgressionUIAnimationController::GetCumulativeLimit(int32_t level) const {
  if (config_ == nullptr) return 0;
  return static_cast<float>(RewardProgressionExtensions::GetCumulativePointsUntilLevel(*config_, level + 1));
}

// Finds out what a level would give by running its reward functions on a record marked as sandbox,
// and takes the first reward only. The mark must be set before the functions run. A level without
// data or rewards gives an empty pair, which a reward cell ignores because it has no id.
RewardViewModel::Reward RewardProgressionUIAnimationController::Preview(int32_t level) const {
  const auto* data =
      config_ != nullptr ? RewardProgressionExtensions::GetRewardProgressionLevelData(*config_, level) : nullptr;
  if (data == nullptr) return {};
  FunctionData record;
  record.isSandbox = true;
  for (const auto& function : data->rewardFunctions)
    if (function) function->Execute(&record);
  RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
  if (rewards.allRewards.empty()) return {};
  return rewards.allRewards.front();
}

void RewardProgressionUIAnimationController::UpdateReward(int32_t level) {
  if (level >= MaxLevel()) {
    isCompleted_ = true;
    OnPropertyChanged("IsCompleted");
    return;
  }
  // The RewardValue object stays the same and only its content changes, so the announcement has to
  // follow for bound cells to read it again.
  nextReward_->reward = Preview(level);
  OnPropertyChanged("NextReward");
  isCompleted_ = false;
  OnPropertyChanged("IsCompleted");
  // Brings back a picture that an earlier ChangeReward left shrunk.
  if (rewardTransform) rewardTransform->SetLocalScale({1, 1, 1});
}

// The fill takes the bar's exact fraction, while the bound numbers are rounded to whole points.
void RewardProgressionUIAnimationController::ProgressBarOnValueChanged(float value, float length, float normalized) {
  if (progressBarImage) progressBarImage->SetFillAmount(normalized);
  // Halves go to the even neighbour, as the default rounding mode does.
  currentPoints_ = std::nearbyint(static_cast<double>(value));
  targetPoints_ = std::nearbyint(static_cast<double>(length));
  OnPropertyChanged("CurrentPoints");
  OnPropertyChanged("TargetPoints");
}

// The right limit's index is the level whose reward comes next. The change is animated only while
// the picture is visible; otherwise the reward is set at once.
void RewardProgressionUIAnimationController::ProgressBarOnLimitsChanged(int32_t, int32_t rightIndex) {
  if (rewardTransform && rewardTransform->activeInHierarchy())
    ChangeReward(rightIndex);
  else
    UpdateReward(rightIndex);
}

void RewardProgressionUIAnimationController::ChangeReward(int32_t index) {
  engine::Ref<RewardProgressionUIAnimationController> self(this);
  engine::GameObject* picture = rewardTransform.get();
  if (index < MaxLevel()) {
    // Read before the tween starts, so the callback carries the finished reward and needs no
    // configuration later.
    RewardViewModel::Reward next = Preview(index);
    engine::Log::Info("Next reward of the track: " + next.first);
    tween::Scale(picture, {0, 0, 0}, kRewardSwapSeconds).OnComplete([self, picture, next] {
      if (!self) return;
      self->nextReward_->reward = next;
      self->OnPropertyChanged("NextReward");
      self->isCompleted_ = false;
      self->OnPropertyChanged("IsCompleted");
      tween::Scale(picture, {1, 1, 1}, kRewardSwapSeconds).OnComplete([self, picture] {
        if (self && self->rewardTransform) picture->SetLocalScale({1, 1, 1});
      });
    });
    return;
  }
  // Past the last level there is nothing to grow back: the picture stays at scale zero, and
  // completion is announced only once it has shrunk.
  tween::Scale(picture, {0, 0, 0}, kRewardSwapSeconds).OnComplete([self] {
    if (!self) return;
    self->isCompleted_ = true;
    self->OnPropertyChanged("IsCompleted");
  });
}

// Marks the track busy from the start of a flight, not just from the moment the bar moves.
void RewardProgressionUIAnimationController::FlyingObjectCreated(FlyingObjectModule*, const FlyingObjectEventArgs& e) {
  if (track_ != nullptr && e.data && e.data->targetId == flyingObjectTarget)
    ActiveUIAnimationExtensions::AddActiveUIAnimation(Game(), TrackId());
}

void RewardProgressionUIAnimationController::FlyingObjectReached(FlyingObjectModule*, const FlyingObjectEventArgs& e) {
  if (track_ == nullptr || !e.data || e.data->targetId != flyingObjectTarget) return;
  // With three flights, the first two landings return here and the third moves the bar by all
  // three points at once. This relies on the landed flight being flagged as reached, or off the
  // list, when the event arrives.
  if (CountFlying() > 0) return;
  // An earlier show is still running, so tweens left on the container are stopped before the new
  // one begins.
  if (showingBar_ && progressBarContainer) tween::Kill(progressBarContainer.get(), false);
  ShowBar();
}

// The mark is added again because Update may have removed it at the end of an earlier show while
// these flights were in the air. Setting showingBar_ hands the removal of the mark to Update.
void RewardProgressionUIAnimationController::ShowBar() {
  ActiveUIAnimationExtensions::AddActiveUIAnimation(Game(), TrackId());
  if (progressBar) progressBar->SetValue(GetCumulativePoints(), true);
  showingBar_ = true;
}

void RewardProgressionUIAnimationController::Update() {
  // The bar's routine: the busy mark goes once the bar stops moving.
  if (!showingBar_ || (progressBar && progressBar->IsAnimating())) return;
  // Cleared first, so each show removes the mark once. Without a progress bar the next Update gets
  // here directly, and the mark does not stay behind.
  showingBar_ = false;
  ActiveUIAnimationExtensions::RemoveActiveUIAnimation(Game(), TrackId());
}

// Changes the width alone and keeps the current height.
void RewardProgressionUIAnimationController::SetSizeDelta(float x) {
  if (progressBarContainer) progressBarContainer->SetSizeDelta({x, progressBarContainer->sizeDelta().y});
}
