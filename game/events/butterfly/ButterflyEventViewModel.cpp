/*
 * Feeds the butterfly event's cell and popup from the loaded world's event entity and the current
 * configuration. Initialize reads the configuration and creates a listener entity that hears
 * events come and go; AttachEvent then follows one event and fills in its look, pieces, rewards
 * and time. From there the level-up and flying-object callbacks recompute the affected values from
 * the entity and announce them by property name, while Update refreshes the clock and recovers a
 * lost listener or event. UpdatePieces sets level_, which UpdateRewards reads, so the two run in
 * that order.
 */
#include "game/events/butterfly/ButterflyEventViewModel.h"

#include <algorithm>

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"
#include "ui/utils/TimeHelper.h"

namespace {

// Frames between two refreshes of the remaining time: about one second at 60 frames per second,
// two at 30.
constexpr int64_t kSlowRefreshFrames = 60;

// Falls back to the term itself, so without a localization service the key is shown instead of an
// empty text.
std::string Translate(const std::string& term) {
  ILocalizationService* localization = GameServices::IsInitialized() ? GameServices::Localization() : nullptr;
  return localization != nullptr ? localization->GetTranslation(term) : term;
}

// An empty path gives an empty sprite without asking the loader.
engine::SpritePtr SpriteOf(const std::string& path) {
  return path.empty() ? engine::SpritePtr() : SpriteLoader::GetSprite(path);
}

// The butterflies that left the board but have not reached the icon yet.
int32_t ButterfliesInFlight() {
  if (!UIManager::IsInitialized()) return 0;
  const auto* module = UIManager::GetModule<FlyingObjectModule>();
  const auto* flights =
      module != nullptr ? module->GetFlyingObjectsWithId(ButterflyEventExtensions::kFlyingObject) : nullptr;
  if (flights == nullptr) return 0;
  // A landed or destroyed flight must not count, or its piece would stay hidden from the shown
  // total.
  return static_cast<int32_t>(std::count_if(flights->begin(), flights->end(), [](const auto& flight) {
    return flight && !flight->isReached && !flight->isDestroyed;
  }));
}

}  // namespace

const engine::FieldTable<ButterflyEventViewModel>& ButterflyEventViewModel::Fields() {
  using T = ButterflyEventViewModel;
  // Built once, on the first call. OnPropertyChanged announces these same names further down, so a
  // renamed property must be renamed in both places.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const std::string&>("Description", &T::Description)
                                                 .Property<const engine::SpritePtr&>("Icon", &T::Icon)
                                                 .Property<const engine::SpritePtr&>("Banner", &T::Banner)
                                                 .Property("Level", &T::Level)
                                                 .Property("TotalLevel", &T::TotalLevel)
                                                 .Property("Piece", &T::Piece)
                                                 .Property("RequiredPieces", &T::RequiredPieces)
                                                 .Property("UnlockLevel", &T::UnlockLevel)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("IsReadyToCollect", &T::IsReadyToCollect)
                                                 .Property("IsEventCompleted", &T::IsEventCompleted)
                                                 .Property("CurrentReward", &T::CurrentReward)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Method("OpenEventPopup", &T::OpenEventPopup);
  return table;
}

// The listener entity, the event and the flying-object module refer back to this object, so they
// must be released before it goes.
ButterflyEventViewModel::~ButterflyEventViewModel() { Destroy(); }

void ButterflyEventViewModel::Initialize(const BindingValue&) {
  // Releases the earlier subscriptions first, so a repeated call does not leave a second listener
  // entity behind. If there is no world or configuration, nothing is subscribed afterwards.
  Destroy();
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.game().hasWorld()) return;
  const ConfigEntity* config = ButterflyEventExtensions::GetCurrentConfig();
  if (config == nullptr) return;
  hasConfig_ = true;
  configId_ = config->hasUniqueId() ? config->uniqueId().id : std::string();
  const ButterflyEventConfigComponent& data = config->butterflyEventConfig();
  unlockLevel_ = data.unlockLevel;
  totalLevel_ = static_cast<int32_t>(data.rewards.size());
  OnPropertyChanged("UnlockLevel");
  OnPropertyChanged("TotalLevel");
  UpdateInfo();
  // A separate entity carries the two Any listeners, so they outlast the event they report on and
  // can announce its successor. listener_ must be set before AttachEvent: UpdateRemainingTime runs
  // inside it and would call Initialize again on an empty handle.
  MetaEntity* listener = contexts.meta().CreateEntity();
  listener->AddAnyButterflyEventListener(static_cast<IAnyButterflyEventListener*>(this));
  listener->AddAnyButterflyEventRemovedListener(static_cast<IAnyButterflyEventRemovedListener*>(this));
  listener_ = entities::EntityHandle<MetaEntity>(listener);
  AttachEvent();
}

void ButterflyEventViewModel::AttachEvent() {
  MetaEntity* event = Contexts::sharedInstance().meta().butterflyEventEntity();
  // Makes repeated calls harmless for an event that is already followed: its listeners are not
  // added twice.
  if (event == nullptr || event == event_.Get()) return;
  StopListeningToEvent();
  // Sets event_ before the updates because they read it; with an empty handle UpdateRemainingTime
  // would call back into AttachEvent without end.
  ListenToEvent(*event);
  UpdateInfo();
  UpdatePieces();
  UpdateRewards();
  UpdateRemainingTime();
  ListenToFlights();
}

// Each step copes with being undone already, so this can run in whatever state the model is in.
// Unlike Reset it keeps hasConfig_, and the shown values stay as they were.
void ButterflyEventViewModel::Destroy() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
  StopListeningToEvent();
  StopListeningToFlights();
}

void ButterflyEventViewModel::OnDestroy() {
  StopListeningToFlights();
  Reset();
}

// Update returns early while hasConfig_ is false, so the periodic refresh rests until Initialize
// finds a configuration again.
void ButterflyEventViewModel::Reset() {
  StopListeningToEvent();
  hasConfig_ = false;
  configId_.clear();
}

void ButterflyEventViewModel::ListenToEvent(MetaEntity& event) {
  event_ = entities::EntityHandle<MetaEntity>(&event);
  event.AddLevelUpListener(static_cast<ILevelUpListener*>(this));
  event.AddLevelUpRemovedListener(static_cast<ILevelUpRemovedListener*>(this));
}

void ButterflyEventViewModel::StopListeningToEvent() {
  if (MetaEntity* event = event_.Get()) {
    // The components are checked because the entity may have lost its listeners already.
    if (event->hasLevelUpListener()) event->RemoveLevelUpListener(static_cast<ILevelUpListener*>(this));
    if (event->hasLevelUpRemovedListener())
      event->RemoveLevelUpRemovedListener(static_cast<ILevelUpRemovedListener*>(this));
  }
  event_.Reset();
}

void ButterflyEventViewModel::ListenToFlights() {
  // A set flights_ means the handlers are subscribed already. Attaching a later event must not add
  // them again, or each flight would be handled twice.
  if (flights_ != nullptr || !UIManager::IsInitialized()) return;
  flights_ = UIManager::GetModule<FlyingObjectModule>();
  if (flights_ == nullptr) return;
  const FlyingObjectModule::FlyingObjectEvent::Handler handler(this, &ButterflyEventViewModel::OnFlyingObject);
  flights_->OnFlyingObjectCreated.Subscribe(handler);
  flights_->OnFlyingObjectReached.Subscribe(handler);
}

void ButterflyEventViewModel::StopListeningToFlights() {
  // Until the manager confirms that it still has this module, flights_ is only compared and not
  // dereferenced.
  if (flights_ == nullptr) return;
  // The module goes with the UI manager; once that is gone there is nothing to leave.
  if (UIManager::IsInitialized() && UIManager::GetModule<FlyingObjectModule>() == flights_) {
    // Built anew rather than stored: the same object and method identify the subscription to
    // remove.
    const FlyingObjectModule::FlyingObjectEvent::Handler handler(this, &ButterflyEventViewModel::OnFlyingObject);
    flights_->OnFlyingObjectCreated.Unsubscribe(handler);
    flights_->OnFlyingObjectReached.Unsubscribe(handler);
  }
  flights_ = nullptr;
}

void ButterflyEventViewModel::UpdateInfo() {
  name_ = Translate("Butterflies/name/" + configId_);
  description_ = Translate("Butterflies/desc/" + configId_);
  ButterflyEventConfigComponent_VisualData look;
  // Without visual data both pictures are cleared rather than left from an earlier look.
  const bool hasLook = ButterflyEventExtensions::GetVisualInfo(look);
  icon_ = hasLook ? SpriteOf(look.icon) : engine::SpritePtr();
  banner_ = hasLook ? SpriteOf(look.banner) : engine::SpritePtr();
  OnPropertyChanged("Name");
  OnPropertyChanged("Description");
  OnPropertyChanged("Icon");
  OnPropertyChanged("Banner");
}

void ButterflyEventViewModel::UpdatePieces() {
  const MetaEntity* event = event_.Get();
  const ConfigEntity* config = hasConfig_ ? ButterflyEventExtensions::GetCurrentConfig() : nullptr;
  if (event == nullptr || config == nullptr) return;
  isEventCompleted_ = event->hasButterflyEvent() && event->butterflyEvent().state == ButterflyEventState::COMPLETED;
  const int32_t level = event->hasLevel() ? event->level().value : 1;
  // Keeps the level between 1 and the number of rewards: a stored level 6 of 5 shows as 5. The
  // inner max matters when there are no rewards, since std::clamp needs an upper bound that is not
  // below the lower one.
  level_ = std::clamp(level, 1, std::max(totalLevel_, 1));
  const std::vector<int32_t>& required = config->butterflyEventConfig().requiredButterflies;
  // Levels count from 1 and the list from 0, so level 3 reads entry 2; a level beyond the list
  // requires 0. A completed event shows 1 whatever the list says.
  if (isEventCompleted_)
    requiredPieces_ = 1;
  else
    requiredPieces_ = static_cast<size_t>(level_ - 1) < required.size() ? required[static_cast<size_t>(level_ - 1)] : 0;
  const int32_t pieces = event->hasPiece() ? event->piece().value : 0;
  // With 12 pieces held and 3 butterflies in flight, 9 are shown. The floor of 0 covers a moment
  // with more flights than pieces.
  piece_ = std::max(0, pieces - ButterfliesInFlight());
  // The event can be marked for level-up while its last butterflies still fly. Comparing the shown
  // count delays readiness until enough have landed: with 12 required, 9 shown is not ready and 12
  // is.
  isReadyToCollect_ = event->isLevelUp() && piece_ >= requiredPieces_;
  OnPropertyChanged("IsEventCompleted");
  OnPropertyChanged("Level");
  OnPropertyChanged("RequiredPieces");
  OnPropertyChanged("Piece");
  OnPropertyChanged("IsReadyToCollect");
}

void ButterflyEventViewModel::UpdateRewards() {
  const MetaEntity* event = event_.Get();
  const ConfigEntity* config = hasConfig_ ? ButterflyEventExtensions::GetCurrentConfig() : nullptr;
  if (event == nullptr || config == nullptr) return;
  // The cells point at the values, so they are dropped first. currentReward_ stays empty if the
  // current level's script is missing, fails or yields nothing.
  rewards_.clear();
  rewardValues_.clear();
  currentReward_.reset();
  const auto& scripts = config->butterflyEventConfig().rewards;
  const int32_t index = event->hasButterflyEventStats() ? event->butterflyEventStats().data.eventIndex : 0;
  // Lists at most three levels and stops at the last script: level 4 of 5 gives levels 4 and 5.
  const int32_t last = std::min(level_ + 2, static_cast<int32_t>(scripts.size()));
  for (int32_t i = level_; i <= last; ++i) {
    const auto& script = scripts[static_cast<size_t>(i - 1)];
    if (!script) continue;
    // The script runs only for a preview, on a record of its own marked as sandbox. Its seed is
    // requested by event index and level, the same pair at each rebuild.
    FunctionData record;
    record.isSandbox = true;
    record.seed = ButterflyEventExtensions::RewardSeed(index, i);
    try {
      script->Execute(&record);
    } catch (const std::exception& e) {
      // A failing script costs only its own level; the loop goes on with the next.
      engine::Log::Error("The butterfly reward of level " + std::to_string(i) + " cannot be previewed: " + e.what());
      continue;
    }
    const RewardHelper::RewardData data = RewardHelper::GetRewardData(&record);
    if (data.allRewards.empty()) continue;
    auto value = std::make_unique<RewardValue>();
    // Only the first reward of a level is shown, even if the script yields several.
    value->reward = data.allRewards.front();
    if (i == level_) {
      currentReward_ = std::make_unique<RewardValue>();
      currentReward_->reward = value->reward;
    }
    // The cell keeps the raw pointer. Moving the unique_ptr into rewardValues_ afterwards does not
    // change the object's address.
    rewards_.push_back(
        std::make_unique<UIListBinder::ListBindingIndexData>(BindingValue(value.get()), i == level_ ? 0 : 1));
    rewardValues_.push_back(std::move(value));
  }
  OnPropertyChanged("CurrentReward");
  OnPropertyChanged("Rewards");
}

// The pointers belong to rewards_ and dangle after the next UpdateRewards, so the list has to be
// fetched again when Rewards is announced as changed.
std::vector<UIListBinder::ListBindingIndexData*> ButterflyEventViewModel::Rewards() const {
  std::vector<UIListBinder::ListBindingIndexData*> cells;
  cells.reserve(rewards_.size());
  for (const auto& cell : rewards_) cells.push_back(cell.get());
  return cells;
}

void ButterflyEventViewModel::UpdateRemainingTime() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.game().hasWorld()) return;
  // The configuration was read once but the listener is gone, so everything starts over. If there
  // is an event, Initialize comes back here through AttachEvent and sets the time, hence the
  // return.
  if (!listener_) {
    Initialize(BindingValue());
    return;
  }
  // Looks for an event to follow; AttachEvent calls this method again once event_ is set.
  if (!event_) {
    AttachEvent();
    return;
  }
  const MetaEntity* event = event_.Get();
  if (event == nullptr || !event->hasButterflyEvent() || !event->butterflyEvent().resetDate) return;
  // The units are translated; without the game's services the text stays empty.
  if (!GameServices::IsInitialized() || GameServices::Localization() == nullptr) return;
  remainingTime_ =
      TimeHelper::FormatTimeChars(event->butterflyEvent().resetDate->SecondsSince(LevelRecord::UtcNow()), false, 2);
  OnPropertyChanged("RemainingTime");
}

void ButterflyEventViewModel::OpenEventPopup() { UIViews::Popup::ButterflyEvent.Show(); }

void ButterflyEventViewModel::OnAnyButterflyEvent(MetaEntity*, const std::optional<DateTime>&, ButterflyEventState) {
  // A new event replaces the old one: take it, with its look.
  if (!event_) {
    AttachEvent();
    return;
  }
  // The followed event itself changed, for instance its state to completed or its reset date.
  UpdatePieces();
  UpdateRemainingTime();
}

void ButterflyEventViewModel::OnAnyButterflyEventRemoved(MetaEntity* entity) {
  // The removal of another entity's event is ignored. Emptying event_ lets the next
  // OnAnyButterflyEvent attach the successor.
  if (entity == event_.Get()) StopListeningToEvent();
}

// With the mark set, IsReadyToCollect can turn true, at once or when the remaining flights land.
void ButterflyEventViewModel::OnLevelUp(MetaEntity*) {
  UpdatePieces();
  UpdateRewards();
}

// The level may have moved on by now, so level_ is read again before the rewards are listed from
// it.
void ButterflyEventViewModel::OnLevelUpRemoved(MetaEntity*) {
  UpdatePieces();
  UpdateRewards();
}

void ButterflyEventViewModel::OnFlyingObject(FlyingObjectModule*, const FlyingObjectEventArgs& args) {
  // A take-off lowers the shown count and a landing raises it; flights to other targets do not
  // affect it.
  if (args.data && args.data->targetId == ButterflyEventExtensions::kIconTarget) UpdatePieces();
}

void ButterflyEventViewModel::Update() {
  if (!hasConfig_ || !GameServices::IsInitialized()) return;
  // Passing time triggers no listener, so the clock has to be polled; pieces and rewards arrive
  // through the callbacks.
  if (engine::GetTime().frameCount % kSlowRefreshFrames == 0) UpdateRemainingTime();
}
