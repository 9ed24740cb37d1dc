/*
 * Runs a wheel of rewards that can be spun for free, for an ad or for payment. The config gives
 * one slice per reward, and a slice previews its reward by running the reward script in sandbox
 * mode. A spin is settled before the wheel moves: the view model yields a slice index and a
 * record, StartSpin turns the index into an angle, and a routine eases the wheel there and then
 * opens the reward popup. spinning_ turns away new presses meanwhile. Counters come from the meta
 * context, with a listener entity to report changes.
 */
#include "screens/events/FortuneWheelPopup.h"

#include <exception>
#include <utility>

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/ColorUtils.h"
#include "game/events/fortune_wheel/FortuneWheelViewModel.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/transitions/TransitionData.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

// The reset timer is read once a second at the game's frame rate.
constexpr int64_t kTimerFrames = 60;
constexpr int kTimerParts = 4;

// Null when there is no wheel config, which callers test for. The pointer leads into the config
// context, so it is fetched anew for each use instead of being stored.
const FortuneWheelConfigComponent* Config() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasFortuneWheelConfig() ? &config.fortuneWheelConfig() : nullptr;
}

// The number of rewards sets the number of slices; the colour and image lists have no say in it.
int32_t SliceCount() {
  const FortuneWheelConfigComponent* config = Config();
  return config != nullptr ? static_cast<int32_t>(config->rewardsList.size()) : 0;
}

}  // namespace

// ---- FortuneWheelSliceViewModel ----

const engine::FieldTable<FortuneWheelSliceViewModel>& FortuneWheelSliceViewModel::Fields() {
  using T = FortuneWheelSliceViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("HasCustomSprite", &T::HasCustomSprite)
                                                 .Property<const engine::SpritePtr&>("Sprite", &T::Sprite)
                                                 .Property("Color", &T::Color)
                                                 .Property("Reward", &T::Reward);
  return table;
}

void FortuneWheelSliceViewModel::Initialize(int32_t index) {
  const FortuneWheelConfigComponent* config = Config();
  // Without a config, or with a negative index, the view model keeps its old values.
  if (config == nullptr || index < 0) return;
  const auto i = static_cast<size_t>(index);
  // The config's lists are checked separately, as they may differ in length. With no colour for
  // this index, color_ stays as it was.
  if (i < config->colors.size()) {
    try {
      color_ = ColorUtils::HexToColor(config->colors[i]).ToColor32();
    } catch (const std::exception&) {
      color_ = engine::Color{255, 255, 255, 255};  // a bad colour leaves the slice plain
    }
  }
  const std::string image = i < config->image.size() ? config->image[i] : std::string();
  hasCustomSprite_ = !image.empty();
  sprite_ = hasCustomSprite_ ? SpriteLoader::GetSprite(image) : nullptr;
  OnPropertyChanged("HasCustomSprite");
  OnPropertyChanged("Sprite");
  reward_.reset();
  if (i < config->rewardsList.size() && config->rewardsList[i]) {
    // What a slice gives is learned by running its script, so the script runs into a local record
    // marked as sandbox and the reward data is read back from that record.
    FunctionData preview;
    preview.isSandbox = true;
    preview.source = "fortune_wheel";
    config->rewardsList[i]->Execute(&preview);
    const RewardHelper::RewardData data = RewardHelper::GetRewardData(&preview);
    if (!data.allRewards.empty()) {
      reward_ = std::make_unique<RewardValue>();
      // A slice shows one reward, so the first is taken even when the script gives several.
      reward_->reward = data.allRewards.front();
      // An order-count reward shows the orders it counts.
      if (data.orderCount > 0 && reward_->reward.second) {
        // The data is held by a shared pointer, so it is copied before the amount changes; other
        // holders keep their own amount.
        reward_->reward.second = std::make_shared<RewardViewModel_RewardData>(*reward_->reward.second);
        reward_->reward.second->amount = data.orderCount;
      }
    }
  }
  OnPropertyChanged("Color");
  OnPropertyChanged("Reward");
}

// ---- FortuneWheelSlice ----

const engine::FieldTable<FortuneWheelSlice>& FortuneWheelSlice::Fields() {
  using T = FortuneWheelSlice;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("bg", &T::bg)
                                                 .Field("reward", &T::reward)
                                                 .Field("rightBorder", &T::rightBorder)
                                                 .Field("rewardPivot", &T::rewardPivot)
                                                 .Field("viewModel", &T::viewModel);
  return table;
}

void FortuneWheelSlice::Set(int32_t index, int32_t count) {
  // Guards the divisions by count below.
  if (count <= 0) return;
  const float a = 360.f / static_cast<float>(count);
  if (bg) bg->SetFillAmount(1.f / static_cast<float>(count));
  // A slice reaches from its own zero to -a, so the offset of half a slice puts the middle of
  // slice 0 at 0. With 8 slices a is 45: slice 0 is turned by 22.5 and slice 2 by -67.5, and the
  // reward pivot's further -22.5 puts the middle of slice 2 at -90.
  gameObject()->SetLocalRotation(a / 2 - a * static_cast<float>(index));
  if (viewModel) viewModel->Initialize(index);
  if (rightBorder) rightBorder->SetLocalRotation(-a);
  if (rewardPivot) rewardPivot->SetLocalRotation(-a / 2);
}

void FortuneWheelSlice::Destroyed() {
  if (viewModel) viewModel->Destroy();
}

void FortuneWheelSlice::LateUpdate() {
  // Sets the overall rotation, not the local one, which cancels the turns of wheel, slice and
  // pivot and keeps the reward upright while the wheel moves.
  if (reward) reward->SetRotation(0);
}

// ---- FortuneWheelPopup ----

const engine::FieldTable<FortuneWheelPopup>& FortuneWheelPopup::Fields() {
  using T = FortuneWheelPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<>::Fields())
                                                 .Field("wheelTransform", &T::wheelTransform)
                                                 .Field("sliceList", &T::sliceList)
                                                 .Field("blocker", &T::blocker)
                                                 .Field("easeType", &T::easeType, &EaseTypeNames())
                                                 .Field("duration", &T::duration)
                                                 .Field("extra", &T::extra)
                                                 .Property<const std::string&>("PaidCost", &T::PaidCost)
                                                 .Property("FreeChance", &T::FreeChance)
                                                 .Property("MaxFreeChance", &T::MaxFreeChance)
                                                 .Property("AdChance", &T::AdChance)
                                                 .Property("MaxAdChance", &T::MaxAdChance)
                                                 .Property("CanFreeSpin", &T::CanFreeSpin)
                                                 .Property("CanAdSpin", &T::CanAdSpin)
                                                 .Property<const std::string&>("ResetTime", &T::ResetTime)
                                                 .Method("FreeSpin", &T::FreeSpin)
                                                 .Method("AdSpin", &T::AdSpin)
                                                 .Method("PaidSpin", &T::PaidSpin);
  return table;
}

FortuneWheelPopup::~FortuneWheelPopup() {
  // The popup may be destroyed without having disappeared first, and the listener entity was given
  // a pointer to it.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
}

void FortuneWheelPopup::OnBeforeAppear() {
  const int32_t n = SliceCount();
  if (sliceList) {
    // Slices are rebuilt on each appearance, so the wheel follows the config as it is now.
    sliceList->ClearList();
    for (int32_t i = 0; i < n; ++i)
      sliceList->AddElement().OnCreate<FortuneWheelSlice>([i, n](FortuneWheelSlice* slice) {
        if (slice != nullptr) slice->Set(i, n);
      });
  }
  if (wheelTransform) wheelTransform->SetLocalRotation(0);
  const FortuneWheelConfigComponent* config = Config();
  paidCost_ = config != nullptr ? UIHelper::FormatCurrency(config->paidCurrency, config->paidCurrencyAmount) : "";
  OnPropertyChanged("PaidCost");
  // A popup that appears again while still subscribed keeps its listener instead of adding a
  // second.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyFortuneWheelListener(static_cast<IAnyFortuneWheelListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  RefreshStatus();
  UpdateResetTime();
  // A spin that did not run to its end leaves the blocker on.
  if (blocker) blocker->SetActive(false);
}

void FortuneWheelPopup::OnAfterDisappear() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void FortuneWheelPopup::RefreshStatus() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  const FortuneWheelConfigComponent* config = Config();
  freeChance_ = meta.hasFortuneWheel() ? meta.fortuneWheel().freeCounter : 0;
  maxFreeChance_ = config != nullptr ? config->freeCount : 0;
  adChance_ = meta.hasFortuneWheel() ? meta.fortuneWheel().rewardedCounter : 0;
  maxAdChance_ = config != nullptr ? config->adCount : 0;
  // CanFreeSpin and CanAdSpin are not assigned here, but they are announced with the counters so
  // that bindings read them again.
  for (const char* name : {"FreeChance", "MaxFreeChance", "AdChance", "MaxAdChance", "CanFreeSpin", "CanAdSpin"})
    OnPropertyChanged(name);
}

void FortuneWheelPopup::Update() {
  if (gameObject()->engine().time().frameCount % kTimerFrames == 0) UpdateResetTime();
}

void FortuneWheelPopup::UpdateResetTime() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // Without a reset date the last text stays.
  if (!meta.hasFortuneWheel() || !meta.fortuneWheel().nextResetDate) return;
  // Time left until the reset; once the date has passed the difference is negative and is shown as
  // 0.
  const double seconds = meta.fortuneWheel().nextResetDate->SecondsSince(LevelRecord::UtcNow());
  resetTime_ = TimeHelper::FormatTimeChars(seconds > 0 ? seconds : 0, false, kTimerParts);
  OnPropertyChanged("ResetTime");
}

void FortuneWheelPopup::FreeSpin() {
  // Tested before Spin, because Spin itself uses up a chance; a press while the wheel turns must
  // not cost one.
  if (spinning_) return;
  FunctionData record;
  // An empty result means there is no slice to turn to, and the wheel stays still.
  if (std::optional<int32_t> slice = FortuneWheelViewModel::Spin(FortuneWheelViewModel::SpinKind::Free, record))
    StartSpin(*slice, record);
}

void FortuneWheelPopup::AdSpin() {
  if (spinning_) return;
  FunctionData record;
  if (std::optional<int32_t> slice = FortuneWheelViewModel::Spin(FortuneWheelViewModel::SpinKind::Ad, record))
    StartSpin(*slice, record);
}

void FortuneWheelPopup::PaidSpin() {
  if (spinning_) return;
  // The result arrives through a callback, so the popup is held by a Ref that is tested there
  // before use.
  engine::Ref<FortuneWheelPopup> self(this);
  FortuneWheelViewModel::SpinPaid([self](int32_t slice, const FunctionData& record) {
    if (self) self->StartSpin(slice, record);
  });
}

void FortuneWheelPopup::StartSpin(int32_t slice, const FunctionData& record) {
  const int32_t n = SliceCount();
  if (n <= 0) return;
  // The slice's middle, after `extra` full turns.
  const float a = 360.f / static_cast<float>(n);
  // With 8 slices and extra at 5, slice 2 gives 45 * 2 - 1800 = -1710, which rests at the same
  // place as 90. That brings the middle of slice 2, at -90, to 0.
  const float target = a * static_cast<float>(slice) - 360.f * static_cast<float>(extra);
  target_ = target;
  // The counters dropped before the spin; show it now, not at the next event.
  RefreshStatus();
  // Taken out of the record now: for free and ad spins the record is a local of the caller, gone
  // before the routine ends.
  RewardHelper::RewardData reward = RewardHelper::GetRewardData(&record);
  FlyingObjectHelper::CreateFlyingObjects(reward);
  // Two sequences at once would both set the wheel's rotation.
  if (spin_) StopRoutine(spin_);
  spinning_ = true;
  spin_ = StartRoutine(SpinSequence(target, std::move(reward)));
}

// The parameters are taken by value because the routine outlives the StartSpin call that passes
// them.
engine::Routine FortuneWheelPopup::SpinSequence(float target, RewardHelper_RewardData reward) {
  if (blocker) blocker->SetActive(true);
  float time = 0;
  float t = 0;
  do {
    // time advances after t is taken, so the first pass draws the start; a duration of 0 or less
    // gives t = 1 at once. Either way the loop waits at least one frame, so StartSpin has stored
    // the handle before spin_ is cleared below.
    t = duration > 0 ? time / duration : 1;
    time += gameObject()->engine().time().deltaTime;
    // Each spin eases from 0, not from where the last one stopped, so target is an absolute angle.
    // t is capped because the last step can pass 1.
    if (wheelTransform) wheelTransform->SetLocalRotation(Easing::Ease(easeType, 0, target, t < 1 ? t : 1));
    co_await engine::NextFrame{};
  } while (t < 1);
  if (wheelTransform) wheelTransform->SetLocalRotation(target);
  if (blocker) blocker->SetActive(false);
  // Cleared before the reward popup is shown, so the wheel takes presses again from here on.
  spinning_ = false;
  spin_ = {};
  UIViews::Popup::Reward.Show([&reward](RewardPopupProperties& properties) {
    properties.currencies = reward.currencies;
    properties.items = reward.items;
    properties.materials = reward.materials;
    properties.autoOpen = true;
    properties.title.clear();
    properties.description.clear();
  });
}
