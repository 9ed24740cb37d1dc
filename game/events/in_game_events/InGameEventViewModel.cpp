/*
 * Turns event entities, configs and the clock into cached texts, numbers and states that the
 * interface reads by bound name. Initialize binds a view model to its source and fills the cache;
 * after that, listener callbacks refresh what entities change and Update refreshes what only
 * passing time changes. Each refresh writes its members first and then raises OnPropertyChanged
 * with the name registered in Fields. Commands mostly work the other way, placing a component on
 * the event's entity or opening a popup. Listeners are registered as raw pointers to the view
 * model, so they must be taken off before it dies.
 */
#include "game/events/in_game_events/InGameEventViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/events/in_game_events/InGameEventEndPopupProperties.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/in_game_events/InGameEventTeaserPopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/binding/EntityValue.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

// Counted in frames, not in time: about one second at 60 frames per second, two seconds at 30.
constexpr int64_t kViewSlowRefreshFrames = 60;

// The numbers must agree with the values of the status enum, because the bound field is shown
// through this table.
const engine::EnumInfo& StatusNames() {
  static const engine::EnumInfo info{"InGameEventStatus",
                                     {{"NotActive", 0}, {"Teaser", 1}, {"Started", 2}, {"Ended", 3}}};
  return info;
}

// The numbers must agree with DailyLiveInGameEventViewModel::State in the header, where Locked is
// 0 and Ready is 3.
const engine::EnumInfo& DailyStateNames() {
  static const engine::EnumInfo info{"DailyLiveInGameEventState",
                                     {{"Locked", 0}, {"Cooldown", 1}, {"Started", 2}, {"Ready", 3}}};
  return info;
}

// Without a localization service the term itself comes back, so a name is shown as its key rather
// than left blank.
std::string Translate(const std::string& term) {
  ILocalizationService* localization = GameServices::IsInitialized() ? GameServices::Localization() : nullptr;
  return localization != nullptr ? localization->GetTranslation(term) : term;
}

// Time texts need the translated units; without the game's services (a
// view model made outside the game) they stay empty.
std::string TimeText(double seconds, bool showDays, int parts) {
  if (!GameServices::IsInitialized() || GameServices::Localization() == nullptr) return {};
  return TimeHelper::FormatTimeChars(seconds, showDays, parts);
}

// Gives null for an empty id, an unknown id and a config that is not an in-game event's, so
// callers have a single case to test.
const ConfigEntity* EventConfig(const std::string& id) {
  ConfigEntity* config = nullptr;
  return !id.empty() && ConfigManager::TryGetConfig(id, config) && config->hasInGameEventConfig() ? config : nullptr;
}

}  // namespace

// The numbers must agree with InGameEventViewModel::State in the header.
const engine::EnumInfo& InGameEventViewModelStateNames() {
  static const engine::EnumInfo info{"InGameEventViewModelState", {{"Free", 0}, {"Paid", 1}, {"Locked", 2}}};
  return info;
}

// The names here are the ones passed to OnPropertyChanged, so a rename has to be made in both
// places. Three names are bound to something other than the getter of the same name: Rewards to
// RewardCells, CurrentReward to CurrentRewardValue and VisualData to the asset path.
const engine::FieldTable<InGameEventViewModel>& InGameEventViewModel::Fields() {
  using T = InGameEventViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property<const std::string&>("ID", &T::ID)
          .Property<const std::string&>("Name", &T::Name)
          .Property<const std::string&>("RemainingTime", &T::RemainingTime)
          .Property<const std::string&>("EntryRefreshRemainingTime", &T::EntryRefreshRemainingTime)
          .Property("CanAfford", &T::CanAfford)
          .Property<const std::string&>("EntranceFee", &T::EntranceFee)
          .Field("CurrentState", &T::currentState_, &InGameEventViewModelStateNames())
          .Property("EntranceCount", &T::EntranceCount)
          .Property("FreeCount", &T::FreeCount)
          .Property("CurrentLevel", &T::CurrentLevel)
          .Property("MaxLevel", &T::MaxLevel)
          .Property("CurrentProgression", &T::CurrentProgression)
          .Property("MaxProgression", &T::MaxProgression)
          .Property("Rewards", &T::RewardCells)
          .Property("CurrentReward", &T::CurrentRewardValue)
          .Field("Status", &T::status_, &StatusNames())
          .Property("IsCompleted", &T::IsCompleted)
          .Property<const std::string&>("VisualData", &T::VisualDataPath)
          .Method("EnterWithPopup", &T::EnterWithPopup)
          .Method("Enter", &T::Enter)
          .Method("CollectRewards", &T::CollectRewards);
  return table;
}

// The entities hold raw pointers to this object, which would dangle if it went without taking them
// back.
InGameEventViewModel::~InGameEventViewModel() { RemoveListeners(); }

// Tries the sources from the most to the least specific: an entity, a non-empty id, then the event
// whose world is shown. When none of them is there, nothing is changed.
void InGameEventViewModel::Initialize(const BindingValue& arg) {
  if (MetaEntity* event = EntityValue::Of(arg)) {
    Initialize(*event);
    return;
  }
  if (const std::string* id = arg.get<std::string>(); id != nullptr && !id->empty()) {
    Initialize(*id);
    return;
  }
  const GameContext& game = Contexts::sharedInstance().game();
  if (game.hasInGameEventWorld()) Initialize(game.inGameEventWorld().eventId);
}

// An event that has no entity yet can still be shown from its config. In that case event_ stays
// empty and SetId alone supplies the name, the free entries, the fee currency and the visual data.
void InGameEventViewModel::Initialize(const std::string& eventId) {
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), eventId);
  if (event != nullptr) {
    Initialize(*event);
    return;
  }
  RemoveListeners();
  SetId(eventId);
}

void InGameEventViewModel::Initialize(MetaEntity& event) {
  // Must come before the handles are replaced, since they are the only record of where this object
  // is registered.
  RemoveListeners();
  // SetEntity counts the entries before this id's free number has been read. SetId then loads
  // freeCount_ and counts again, which gives the final value.
  SetEntity(&event);
  SetId(event.hasUniqueId() ? event.uniqueId().id : std::string());
}

// Expects a non-null event with no listeners of this object still on it. After registering, it
// fills each cached value once, because the callbacks report only later changes.
void InGameEventViewModel::SetEntity(MetaEntity* event) {
  event_ = entities::EntityHandle<MetaEntity>(event);
  event->AddInGameEventListener(static_cast<IInGameEventListener*>(this));
  event->AddInGameEventStatusListener(static_cast<IInGameEventStatusListener*>(this));
  event->AddInGameEventMetricsListener(static_cast<IInGameEventMetricsListener*>(this));
  UpdateRemainingTime();
  UpdateCost();
  UpdateCount();
  UpdateEntryRefreshTime();
  UpdateProgression();
  // Needs the level that UpdateProgression has just stored.
  UpdateRewards(currentLevel_);
  UpdateStatus();
}

// Loads what depends on the id and its config rather than on the event's entity. An empty id
// leaves the former one in place.
void InGameEventViewModel::SetId(const std::string& id) {
  if (id.empty()) return;
  id_ = id;
  // Cleared before the config is read, so an event without visual data does not keep the previous
  // event's.
  visualDataPath_.clear();
  visualData_.reset();
  name_ = Translate("InGameEvents/name/" + id);
  const ConfigEntity* config = EventConfig(id);
  freeCount_ = config != nullptr ? config->inGameEventConfig().freeEntrance : 0;
  OnPropertyChanged("ID");
  OnPropertyChanged("Name");
  OnPropertyChanged("FreeCount");
  // Depends on the freeCount_ set just above.
  UpdateCount();
  if (config == nullptr) return;
  const std::string& currency = config->inGameEventConfig().entranceFeeCurrency;
  if (!currency.empty())
    if (MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), currency)) {
      // Being able to pay depends on the balance, so a change in it has to run UpdateCost again.
      // The handle is kept so that RemoveListeners can find the same entity.
      entity->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
      feeCurrency_ = entities::EntityHandle<MetaEntity>(entity);
    }
  if (config->hasLiveInGameEventConfig() && !config->liveInGameEventConfig().visualDataPath.empty()) {
    visualDataPath_ = config->liveInGameEventConfig().visualDataPath;
    visualData_ = InGameEventVisualData::Load(visualDataPath_);
    OnPropertyChanged("VisualData");
  }
}

void InGameEventViewModel::Destroy() { RemoveListeners(); }

// Can be called repeatedly: the handles are reset at the end, so when the destructor follows
// Destroy it finds nothing left to do. Each listener component is checked first, because the
// entity may have lost it in the meantime.
void InGameEventViewModel::RemoveListeners() {
  if (MetaEntity* event = event_.Get()) {
    if (event->hasInGameEventListener()) event->RemoveInGameEventListener(static_cast<IInGameEventListener*>(this));
    if (event->hasInGameEventStatusListener())
      event->RemoveInGameEventStatusListener(static_cast<IInGameEventStatusListener*>(this));
    if (event->hasInGameEventMetricsListener())
      event->RemoveInGameEventMetricsListener(static_cast<IInGameEventMetricsListener*>(this));
  }
  event_.Reset();
  if (MetaEntity* currency = feeCurrency_.Get(); currency != nullptr && currency->hasCurrencyListener())
    currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  feeCurrency_.Reset();
}

// Handles only what changes with time. An event with neither a timer nor a status has no countdown
// to refresh.
void InGameEventViewModel::Update() {
  const MetaEntity* event = event_.Get();
  if (event == nullptr || !GameServices::IsInitialized() ||
      (!event->hasTimedInGameEvent() && !event->hasInGameEventStatus()))
    return;
  const DateTime now = LevelRecord::UtcNow();
  // Compares whole seconds, so the text is rebuilt at most once a second whatever the frame rate:
  // 10.2 and 10.9 both cut to 10 and do nothing, while 11.0 triggers a refresh.
  if (static_cast<int64_t>(now.ToUnixSeconds()) != static_cast<int64_t>(lastDate_.ToUnixSeconds())) {
    lastDate_ = now;
    UpdateRemainingTime();
  }
  // The entry refresh text follows the frame count instead, and so is renewed less evenly than the
  // remaining time.
  if (engine::GetTime().frameCount % kViewSlowRefreshFrames == 0) {
    lastDate_ = now;
    UpdateEntryRefreshTime();
  }
}

// A timed event counts down to its expiry date, and this takes precedence over the dates of a live
// event. With no event the text is emptied.
void InGameEventViewModel::UpdateRemainingTime() {
  const MetaEntity* event = event_.Get();
  if (event == nullptr) {
    remainingTime_.clear();
    OnPropertyChanged("RemainingTime");
    return;
  }
  const DateTime now = LevelRecord::UtcNow();
  if (event->hasTimedInGameEvent()) {
    std::string text = TimeText(event->timedInGameEvent().expireDate.SecondsSince(now), true, 2);
    // An unchanged text raises no notification, which spares the interface a needless redraw.
    if (text == remainingTime_) return;
    remainingTime_ = std::move(text);
    OnPropertyChanged("RemainingTime");
    return;
  }
  if (!event->hasInGameEventStatus() || !event->hasLiveInGameEvent()) return;
  const Status status = event->inGameEventStatus().value;
  // Only a running or announced event has a date to count towards; in the other states the last
  // text stays as it was.
  if (status != Status::Started && status != Status::Teaser) return;
  // A running event counts to its end, a teaser to its start.
  const DateTime until =
      status == Status::Started ? event->liveInGameEvent().endDate : event->liveInGameEvent().startDate;
  // One second more, so the count never shows 0 while time is left.
  remainingTime_ = TimeText(until.SecondsSince(now) + 1, true, 2);
  OnPropertyChanged("RemainingTime");
}

// Reads three cases from the fee: no fee means the entry is free, a fee with an empty currency
// means it is locked, and any other fee has to be paid. With no event the entry is shown as free.
void InGameEventViewModel::UpdateCost() {
  const MetaEntity* event = event_.Get();
  const auto fee = event != nullptr ? InGameEventExtensions::GetEntranceFee(*event) : std::nullopt;
  if (!fee) {
    currentState_ = State::Free;
    entranceFee_.clear();
    canAfford_ = true;
  } else if (fee->first.empty()) {
    currentState_ = State::Locked;
    entranceFee_.clear();
    canAfford_ = false;
  } else {
    MetaContext& meta = Contexts::sharedInstance().meta();
    currentState_ = State::Paid;
    // A diamond fee shows the price alone. Other currencies show what the player owns before the
    // price, so owning 3 against a fee of 5 gives the formatted 3, a slash and 5.
    entranceFee_ = fee->first == "diamond"
                       ? UIHelper::FormatCurrency(fee->first, fee->second)
                       : UIHelper::FormatCurrency(fee->first, CurrencyExtensions::GetCurrency(meta, fee->first)) + "/" +
                             NumberExtensions::FormatNumber(fee->second, "0.##");
    canAfford_ = CurrencyExtensions::CanAfford(meta, fee->first, fee->second);
  }
  OnPropertyChanged("CurrentState");
  OnPropertyChanged("EntranceFee");
  OnPropertyChanged("CanAfford");
}

// Free entries less those already made: 3 free and 1 made leaves 2. The result is not limited at
// zero, so 2 free and 3 made gives -1.
void InGameEventViewModel::UpdateCount() {
  const MetaEntity* event = event_.Get();
  entranceCount_ = freeCount_ - (event != nullptr && event->hasInGameEvent() ? event->inGameEvent().enterAmount : 0);
  OnPropertyChanged("EntranceCount");
}

void InGameEventViewModel::UpdateEntryRefreshTime() {
  const MetaEntity* event = event_.Get();
  // Without a refresh date the earlier text is kept and nothing is notified.
  if (event == nullptr || !event->hasInGameEvent() || !event->inGameEvent().entryRefreshDate) return;
  entryRefreshRemainingTime_ =
      TimeText(event->inGameEvent().entryRefreshDate->SecondsSince(LevelRecord::UtcNow()), true, 2);
  OnPropertyChanged("EntryRefreshRemainingTime");
}

// Takes the level and progress from the event's metrics, or level 1 and progress 0 while there are
// none, then looks up the limits in the config. Returns whether the level changed, which lets the
// metrics callback skip the reward when only the progress moved.
bool InGameEventViewModel::UpdateProgression() {
  const MetaEntity* event = event_.Get();
  const int32_t before = currentLevel_;
  const bool hasMetrics = event != nullptr && event->hasInGameEventMetrics();
  currentLevel_ = hasMetrics ? event->inGameEventMetrics().data.level : 1;
  currentProgression_ = hasMetrics ? event->inGameEventMetrics().data.progression : 0;
  OnPropertyChanged("CurrentLevel");
  OnPropertyChanged("CurrentProgression");
  // During the first SetEntity id_ is still empty, as SetId runs after it, so the entity's own id
  // is used to find the config.
  const ConfigEntity* config = EventConfig(id_.empty() && event != nullptr ? event->uniqueId().id : id_);
  const BuildingUnlockConfigComponent* levels =
      config != nullptr ? InGameEventExtensions::GetEventLevels(*config) : nullptr;
  if (levels != nullptr) {
    maxLevel_ = static_cast<int32_t>(levels->unlocks.size());
    // Levels count from 1 but the list from 0, so the current level used as an index gives the
    // entry after its own. At level 1 of 5 this reads the second entry; at level 5 of 5 there is
    // no further entry and the requirement becomes 0.
    maxProgression_ = currentLevel_ >= 0 && currentLevel_ < maxLevel_
                          ? levels->unlocks[static_cast<size_t>(currentLevel_)].requirement
                          : 0;
  }
  // Reaching the last level counts as completed: level 5 of 5 is, level 4 of 5 is not.
  isCompleted_ = currentLevel_ >= maxLevel_;
  OnPropertyChanged("IsCompleted");
  OnPropertyChanged("MaxLevel");
  OnPropertyChanged("MaxProgression");
  return before != currentLevel_;
}

// The pointers are borrowed from rewardCells_ and become invalid when UpdateRewards next rebuilds
// the list.
std::vector<InGameEventRewardCell*> InGameEventViewModel::RewardCells() const {
  std::vector<InGameEventRewardCell*> cells;
  cells.reserve(rewardCells_.size());
  for (const auto& cell : rewardCells_) cells.push_back(cell.get());
  return cells;
}

// Rebuilds both reward lists from the event's preview, with one cell for each level. The entity's
// id is preferred to id_, which SetEntity may find not yet updated.
void InGameEventViewModel::UpdateRewards(int32_t playerLevel) {
  rewards_.clear();
  const MetaEntity* event = event_.Get();
  const std::string id = event != nullptr && event->hasUniqueId() ? event->uniqueId().id : id_;
  const auto preview = InGameEventExtensions::GetRewards(id);
  rewardCells_.clear();
  for (size_t i = 0; i < preview.size(); ++i) {
    // Levels start at 1 and the last cell is marked: three rewards give levels 1, 2 and 3, with
    // the mark on 3.
    rewards_.push_back(RewardCell{static_cast<int32_t>(i + 1), playerLevel, preview[i], i + 1 == preview.size()});
    rewardCells_.push_back(std::make_unique<InGameEventRewardCell>());
    rewardCells_.back()->data = rewards_.back();
  }
  OnPropertyChanged("Rewards");
  UpdateCurrentReward(playerLevel);
}

void InGameEventViewModel::UpdateCurrentReward(int32_t playerLevel) {
  // Level 1 uses index 0. The test for a level below 1 has to precede the unsigned cast, where a
  // negative value would turn into a huge index. A level outside the list keeps the previous
  // reward.
  if (rewards_.empty() || playerLevel < 1 || static_cast<size_t>(playerLevel - 1) >= rewards_.size()) return;
  currentReward_.Set(rewards_[static_cast<size_t>(playerLevel - 1)].reward);
  OnPropertyChanged("CurrentReward");
}

void InGameEventViewModel::UpdateStatus() {
  const MetaEntity* event = event_.Get();
  // An event without a status component has no phases by date and is shown as running.
  status_ = event != nullptr && event->hasInGameEventStatus() ? event->inGameEventStatus().value : Status::Started;
  OnPropertyChanged("Status");
}

// Chooses between entering and a popup by the event's status. An event without a status is entered
// at once, and neither the tutorial event nor the funnel event is sent for it.
void InGameEventViewModel::EnterWithPopup() {
  MetaEntity* event = event_.Get();
  if (event == nullptr) return;
  if (!event->hasInGameEventStatus()) {
    event->ReplaceEnterInGameEvent(nullptr);
    return;
  }
  TutorialEvents::LiveInGameEventClicked.SendEvent();
  // The popup callbacks capture this copy, so they do not depend on the view model still being
  // there when they run.
  const std::string id = id_;
  switch (event->inGameEventStatus().value) {
    case Status::Teaser:
      UIViews::Popup::IngameEventTeaser.Show([id](InGameEventTeaserPopupProperties& p) { p.eventId = id; });
      break;
    case Status::Started:
      // Enters directly when there are no metrics or the player has been in before. Otherwise the
      // teaser is shown first, as it is before the start.
      if (!event->hasInGameEventMetrics() || event->inGameEventMetrics().data.enteredOnce)
        event->ReplaceEnterInGameEvent(nullptr);
      else
        UIViews::Popup::IngameEventTeaser.Show([id](InGameEventTeaserPopupProperties& p) { p.eventId = id; });
      break;
    case Status::Ended:
      UIViews::Popup::IngameEventEnd.Show([id](InGameEventEndPopupProperties& p) { p.eventId = id; });
      break;
    case Status::NotActive: break;
  }
  // Reached for each status, so a click on an event that is not active is still reported although
  // nothing opens.
  InGameEventExtensions::SendFunnelEvent(*event, "click");
}

// Puts the request on the entity without looking at status or cost. Because the component is
// replaced, repeated clicks leave one request rather than several.
void InGameEventViewModel::Enter() {
  if (MetaEntity* event = event_.Get()) event->ReplaceEnterInGameEvent(nullptr);
}

void InGameEventViewModel::CollectRewards() {
  // A second click while the flag is still set does nothing.
  if (MetaEntity* event = event_.Get(); event != nullptr && !event->isCollectInGameEventRewards())
    event->isCollectInGameEventRewards(true);
}

// Both the fee and the entries left are worked out again from the entity. The refresh text is left
// to the next slow refresh in Update.
void InGameEventViewModel::OnInGameEvent(MetaEntity*, int32_t, const std::optional<DateTime>&) {
  UpdateCost();
  UpdateCount();
}

void InGameEventViewModel::OnInGameEventStatus(MetaEntity*, Status) { UpdateStatus(); }

void InGameEventViewModel::OnInGameEventMetrics(MetaEntity*, const InGameEventMetricsComponent_Data&) {
  // The current reward depends on the level alone, so progress within a level leaves it untouched.
  if (UpdateProgression()) UpdateCurrentReward(currentLevel_);
}

// Registered on the fee currency's entity, so a change in its balance updates both the owned
// amount in the fee text and CanAfford.
void InGameEventViewModel::OnCurrency(MetaEntity*, double) { UpdateCost(); }

// The daily live event.

const engine::FieldTable<DailyLiveInGameEventViewModel>& DailyLiveInGameEventViewModel::Fields() {
  using T = DailyLiveInGameEventViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("TimeLimit", &T::TimeLimit)
                                                 .Property<const std::string&>("Cooldown", &T::Cooldown)
                                                 .Property<const std::string&>("CooldownShort", &T::CooldownShort)
                                                 .Field("Status", &T::status_, &DailyStateNames())
                                                 .Property<const std::string&>("EventId", &T::EventId)
                                                 .Method("StartEvent", &T::StartEvent)
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

// Destroys the listener entity, which would otherwise go on holding pointers to this object.
DailyLiveInGameEventViewModel::~DailyLiveInGameEventViewModel() { Destroy(); }

// Ignores its argument, since the game config names the one daily event. The id has to be read
// first because UpdateStatus uses it to look for the running event.
void DailyLiveInGameEventViewModel::Initialize(const BindingValue&) {
  Contexts& contexts = Contexts::sharedInstance();
  const ConfigContext& config = contexts.config();
  eventId_ = config.hasDailyLiveInGameEventConfig() ? config.dailyLiveInGameEventConfig().eventId : std::string();
  ConfigEntity* event = nullptr;
  if (!eventId_.empty() && ConfigManager::TryGetConfig(eventId_, event) && event->hasLiveInGameEventConfig())
    timeLimit_ = TimeText(event->liveInGameEventConfig().duration, false, 4);
  OnPropertyChanged("TimeLimit");
  OnPropertyChanged("EventId");
  UpdateStatus();
  UpdateTime();
  // Made only once, so that a repeated Initialize does not leave a second entity reporting the
  // same changes.
  if (!listener_) {
    MetaEntity* listener = contexts.meta().CreateEntity();
    listener->AddAnyInGameEventListener(static_cast<IAnyInGameEventListener*>(this));
    listener->AddAnyInGameEventRemovedListener(static_cast<IAnyInGameEventRemovedListener*>(this));
    listener->AddAnyDailyLiveInGameEventListener(static_cast<IAnyDailyLiveInGameEventListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

// The three listeners sit on an entity of their own, so destroying it removes them all together.
void DailyLiveInGameEventViewModel::Destroy() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void DailyLiveInGameEventViewModel::Update() {
  // The time is shown as text only and needs renewing only while the cooldown runs.
  if (status_ == State::Cooldown && engine::GetTime().frameCount % kViewSlowRefreshFrames == 0) UpdateTime();
}

// Leaves status_ alone; the new state arrives through the listeners once the entities change.
void DailyLiveInGameEventViewModel::StartEvent() {
  InGameEventExtensions::StartDailyLiveEvent(Contexts::sharedInstance().meta());
}

void DailyLiveInGameEventViewModel::OpenPopup() { UIViews::Popup::DailyIngameEvent.Show(); }

// The order of the tests sets the priority. A running event wins over a cooldown date, and the
// mere presence of that date means Cooldown, even if it has already passed.
void DailyLiveInGameEventViewModel::UpdateStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasDailyLiveInGameEvent())
    status_ = State::Locked;
  else if (!eventId_.empty() && ContextsExtensions::GetEntityWithUniqueId(meta, eventId_) != nullptr)
    status_ = State::Started;
  else if (meta.dailyLiveInGameEvent().cooldown)
    status_ = State::Cooldown;
  else
    status_ = State::Ready;
  OnPropertyChanged("Status");
}

void DailyLiveInGameEventViewModel::UpdateTime() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasDailyLiveInGameEvent() || !meta.dailyLiveInGameEvent().cooldown) return;
  // Both texts come from the same difference, so the long and short forms cannot disagree by a
  // second.
  const double left = meta.dailyLiveInGameEvent().cooldown->SecondsSince(LevelRecord::UtcNow());
  cooldown_ = TimeText(left, true, 3);
  cooldownShort_ = TimeText(left, true, 2);
  OnPropertyChanged("Cooldown");
  OnPropertyChanged("CooldownShort");
}

// An event world's board.

const engine::FieldTable<WorldInGameEventViewModel>& WorldInGameEventViewModel::Fields() {
  using T = WorldInGameEventViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ViewModelBase::Fields()).Property("IsFilled", &T::IsFilled);
  return table;
}

// An argument that is not a string, or an id without a config, leaves the world id empty.
void WorldInGameEventViewModel::Initialize(const BindingValue& arg) {
  const std::string* id = arg.get<std::string>();
  eventId_ = id != nullptr ? *id : std::string();
  const ConfigEntity* config = EventConfig(eventId_);
  worldId_ = config != nullptr ? config->inGameEventConfig().worldId : std::string();
  Refresh();
}

// A board fills through time alone and no entity reports it, so the date is checked at intervals.
void WorldInGameEventViewModel::Update() {
  if (engine::GetTime().frameCount % kViewSlowRefreshFrames == 0) Refresh();
}

void WorldInGameEventViewModel::Refresh() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // Stays false when there are no stats or no date is recorded for this world.
  isFilled_ = false;
  if (meta.hasStats()) {
    const auto& dates = meta.stats().data.dateToFillBoard;
    // The board counts as full from the recorded moment onwards: with a date at tick 100 it is
    // full at 100 but not at 99.
    if (const auto it = dates.find(worldId_); it != dates.end())
      isFilled_ = it->second.ticks <= LevelRecord::UtcNow().ticks;
  }
  OnPropertyChanged("IsFilled");
}
