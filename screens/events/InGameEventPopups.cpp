/*
 * Drives five popups for in-game events: the list of events, the teaser, the reward info, the
 * level-up and the end of an event, where one more level can be bought. Each one prepares itself
 * in OnBeforeAppear, usually from an event id in its properties, which leads to the live entity in
 * the meta context and to the static config entity. Methods update plain members first and then
 * call OnPropertyChanged with the names registered in the Fields tables, so bindings read finished
 * values. Lists are owned here as unique_ptr vectors and handed out as raw pointers, so whoever
 * refills a vector must also announce its property.
 */
#include "screens/events/InGameEventPopups.h"

#include <algorithm>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/InputBlockActions.h"
#include "core/action_queue/WaitActions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/in_game_events/InGameEventViewModel.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/ScrollRect.h"
#include "screens/popups/LevelUpBoards.h"
#include "screens/world/LevelBottomPanel.h"
#include "ui/binders/UIListBinder.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/NumberExtensions.h"

// The header declares these same instantiations extern, so users of the header rely on the
// definitions made here. A new properties type needs its pair of lines in both places.
template class UIFrame<InGameEventEndPopupProperties>;
template class UIPopup<InGameEventEndPopupProperties>;
template class UIFrame<InGameEventInfoPopupProperties>;
template class UIPopup<InGameEventInfoPopupProperties>;
template class UIFrame<InGameEventLevelUpPopupProperties>;
template class UIPopup<InGameEventLevelUpPopupProperties>;
template class UIFrame<InGameEventTeaserPopupProperties>;
template class UIPopup<InGameEventTeaserPopupProperties>;

namespace {

using Reward = std::pair<std::string, std::shared_ptr<RewardViewModel_RewardData>>;

// Frames the reward list takes to lay itself out before it can be scrolled.
constexpr int kScrollDelayFrames = 5;
// How long input stays blocked after the new plant's animation is started on the bottom panel.
constexpr float kPlantAnimationSeconds = 0.35f;
// Goes into the event data of the diamond spend, together with the event id.
constexpr const char* kUpgradeSpendType = "live_event_reward_upgrade";
constexpr const char* kShopSource = "event_end";

// An empty id gives null without a lookup, which is how a popup without properties ends up with no
// event. Callers have to check the result.
MetaEntity* EventEntity(const std::string& eventId) {
  return eventId.empty() ? nullptr
                         : ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), eventId);
}

// An event without metrics counts as level 1, the state in which no level is completed yet, so
// InGameEventRewardCells gives an empty list for it.
int32_t MetricsLevel(const MetaEntity* event) {
  return event != nullptr && event->hasInGameEventMetrics() ? event->inGameEventMetrics().data.level : 1;
}

// Makes a new wrapper that the caller owns, so a cell and the next-reward preview can show the
// same reward without sharing a RewardValue.
std::unique_ptr<RewardValue> ToValue(const Reward& reward) {
  auto value = std::make_unique<RewardValue>();
  value->reward = reward;
  return value;
}

// The pointers don't own anything: they hold only until the source vector is cleared or refilled.
// The order of the source is kept.
template <class T>
std::vector<engine::Object*> Objects(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<engine::Object*> out;
  out.reserve(owned.size());
  for (const auto& o : owned) out.push_back(o.get());
  return out;
}

// The first n of an event's rewards as reward cells at `playerLevel`.
std::vector<std::unique_ptr<InGameEventRewardCell>> Cells(const std::vector<Reward>& rewards, int32_t playerLevel,
                                                          size_t count) {
  std::vector<std::unique_ptr<InGameEventRewardCell>> cells;
  // Asking for more cells than there are rewards is allowed and simply gives the whole list.
  count = std::min(count, rewards.size());
  for (size_t i = 0; i < count; ++i) {
    auto cell = std::make_unique<InGameEventRewardCell>();
    // Levels count from 1 while the rewards are indexed from 0, so rewards[0] is the reward of
    // level 1.
    cell->data.level = static_cast<int32_t>(i) + 1;
    cell->data.playerLevel = playerLevel;
    cell->data.reward = rewards[i];
    // Compared with the full list and not with count, so a shortened list has no last item. With
    // 10 rewards and a count of 3, the cell of level 3 is not marked; with a count of 10, the cell
    // of level 10 is.
    cell->data.isLastItem = i + 1 == rewards.size();
    cells.push_back(std::move(cell));
  }
  return cells;
}

// Scrolls to the top while the reached level shows in the first rows, else
// to the bottom, once the list has laid itself out.
engine::Routine ScrollLater(engine::Ref<ui::ScrollRect> rect, bool top) {
  // The parameters are taken by value because the coroutine goes on after its caller has returned.
  // The rect is tested only after the wait, since it may have gone in those frames.
  for (int i = 0; i < kScrollDelayFrames; ++i) co_await engine::NextFrame{};
  if (rect) rect->SetVerticalNormalizedPosition(top ? 0.f : 1.f);
}

}  // namespace

std::vector<std::unique_ptr<InGameEventRewardCell>> InGameEventRewardCells(const std::vector<Reward>& rewards,
                                                                           int32_t playerLevel) {
  // Only levels already completed are listed: at level 4 these are the rewards of levels 1 to 3,
  // at level 1 none. The test for a level above 1 matters because at level 0 the subtraction gives
  // -1, which as a size_t is huge and would let the whole list through.
  return Cells(rewards, playerLevel, playerLevel > 1 ? static_cast<size_t>(playerLevel - 1) : 0);
}

// ---- InGameEventRewardViewModel ----

const engine::FieldTable<InGameEventRewardViewModel>& InGameEventRewardViewModel::Fields() {
  using T = InGameEventRewardViewModel;
  // Built once, on the first call. The strings are the same ones OnPropertyChanged is called with,
  // so a property must be renamed in both places.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("Level", &T::Level)
                                                 .Property("IsLocked", &T::IsLocked)
                                                 .Property("IsActive", &T::IsActive)
                                                 .Property("IsCompleted", &T::IsCompleted)
                                                 .Property("CanShowLine", &T::CanShowLine)
                                                 .Property("IsLastItem", &T::IsLastItem)
                                                 .Property("Reward", &T::Reward);
  return table;
}

void InGameEventRewardViewModel::Initialize(const BindingValue& arg) {
  // The cast gives null for a missing object as well as for one of another type, and the view
  // model then keeps its earlier values.
  if (const auto* cell = dynamic_cast<const InGameEventRewardCell*>(arg.object())) Initialize(cell->data);
}

void InGameEventRewardViewModel::Initialize(const Data& data) {
  level_ = data.level;
  // Exactly one of the three states is true. With the player at level 4, level 3 is completed,
  // level 4 active and level 5 locked.
  isLocked_ = data.playerLevel < data.level;
  isActive_ = data.level == data.playerLevel;
  isCompleted_ = data.level < data.playerLevel;
  // Rows hold five levels, so levels 5, 10 and 15 get no line while 4 and 6 do.
  canShowLine_ = data.level % 5 != 0;
  reward_ = ToValue(data.reward);
  isLastItem_ = data.isLastItem;
  // Announced only once all the fields are set, so a binding that reads several of them never sees
  // a mix of the old cell and the new one.
  for (const char* name : {"Level", "IsLocked", "IsActive", "IsCompleted", "CanShowLine", "Reward", "IsLastItem"})
    OnPropertyChanged(name);
}

// ---- InGameEventsPopup ----

const engine::FieldTable<InGameEventsPopup>& InGameEventsPopup::Fields() {
  using T = InGameEventsPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<>::Fields()).Property("EventList", &T::EventList);
  return table;
}

InGameEventsPopup::~InGameEventsPopup() {
  // Covers a popup destroyed without OnAfterDisappear having run. The listener entity holds
  // pointers to this object, so it must not outlive it.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
}

std::vector<engine::Object*> InGameEventsPopup::EventList() const { return Objects(entries_); }

void InGameEventsPopup::OnBeforeAppear() {
  // The handle guards against a second listener entity when the popup appears again without having
  // disappeared, which would make every change call Fill twice.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyInGameEventListener(static_cast<IAnyInGameEventListener*>(this));
    listener->AddAnyInGameEventRemovedListener(static_cast<IAnyInGameEventRemovedListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  // Filled after the listeners are in place; from here on the listener callbacks call Fill again.
  Fill();
}

void InGameEventsPopup::OnAfterDisappear() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  // An empty handle is what makes the next OnBeforeAppear register again.
  metaListener_.Reset();
}

void InGameEventsPopup::Fill() {
  // Always rebuilt from nothing, so a removed event needs no handling of its own. The pointers
  // EventList gave out before end here, which is why the change is announced even if no event is
  // left.
  entries_.clear();
  for (entities::Entity* e : Contexts::sharedInstance().meta().GetGroup(MetaMatcher::InGameEvent()).GetEntities()) {
    auto* event = static_cast<MetaEntity*>(e);
    // The id is needed twice below, to find the config and as the binding value, so an event
    // without one can't be listed.
    if (event->hasLiveInGameEvent() || !event->hasUniqueId()) continue;
    const ConfigEntity* config = ConfigManager::GetConfig(event->uniqueId().id);
    if (config == nullptr || !config->hasInGameEventConfig()) continue;
    // The list template comes from the event's own config, so events can look different in one
    // list. An event whose template doesn't load is left out and the others still show.
    ObjectTemplateRef resource = ObjectTemplate::Load(config->inGameEventConfig().uiPrefab);
    if (!resource) continue;
    // The list template's view model finds its event by id.
    entries_.push_back(std::make_unique<UIListBinder::ListBindingResourceData>(BindingValue(event->uniqueId().id),
                                                                               std::move(resource)));
  }
  OnPropertyChanged("EventList");
}

// ---- InGameEventTeaserPopup ----

const engine::FieldTable<InGameEventTeaserPopup>& InGameEventTeaserPopup::Fields() {
  using T = InGameEventTeaserPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<InGameEventTeaserPopupProperties>::Fields())
                                                 .Field("eventViewModel", &T::eventViewModel)
                                                 .Property<const std::string&>("EventId", &T::EventId)
                                                 .Method("Enter", &T::Enter);
  return table;
}

const std::string& InGameEventTeaserPopup::EventId() const {
  // The method returns a reference, so the empty result needs storage that outlives the call.
  static const std::string none;
  return properties ? properties->eventId : none;
}

void InGameEventTeaserPopup::OnBeforeAppear() {
  if (eventViewModel) eventViewModel->Initialize(EventId());
  OnPropertyChanged("EventId");
}

void InGameEventTeaserPopup::Enter() {
  // Only a started event has a world to go into; a teased one just closes.
  MetaEntity* event = EventEntity(EventId());
  // An event with no status component counts as started too; only a status other than Started, or
  // no event at all, keeps the player out.
  const bool started =
      event != nullptr && (!event->hasInGameEventStatus() ||
                           event->inGameEventStatus().value == InGameEventStatusComponent_Status::Started);
  // The event and its status are read before closing, so the decision doesn't depend on the
  // popup's properties still being there afterwards.
  Close();
  if (started) event->ReplaceEnterInGameEvent(nullptr);
}

// ---- InGameEventInfoPopup ----

const engine::FieldTable<InGameEventInfoPopupProperties>& InGameEventInfoPopupProperties::Fields() {
  using T = InGameEventInfoPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("eventId", &T::eventId);
    return t;
  }();
  return table;
}

const engine::FieldTable<InGameEventInfoPopup>& InGameEventInfoPopup::Fields() {
  using T = InGameEventInfoPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<InGameEventInfoPopupProperties>::Fields())
                                                 .Field("rect", &T::rect)
                                                 .Field("eventViewModel", &T::eventViewModel);
  return table;
}

void InGameEventInfoPopup::OnBeforeAppear() {
  // Without properties the id is empty, and the view model is still initialized with it.
  const std::string eventId = properties ? properties->eventId : std::string();
  if (eventViewModel) eventViewModel->Initialize(eventId);
  const size_t rewards = InGameEventExtensions::GetRewards(eventId).size();
  // A scroll still waiting from an earlier showing is stopped first, so two routines never move
  // the same rect.
  if (scroll_) StopRoutine(scroll_);
  scroll_ = StartRoutine(ScrollLater(rect, rewards / 2 < 1));
}

// ---- InGameEventLevelUpPopup ----

const engine::FieldTable<InGameEventLevelUpPopup>& InGameEventLevelUpPopup::Fields() {
  using T = InGameEventLevelUpPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<InGameEventLevelUpPopupProperties>::Fields())
                                                 .Field("levelBottomPanel", &T::levelBottomPanel)
                                                 .Property<const std::string&>("PlantId", &T::PlantId)
                                                 .Property("HasPlant", &T::HasPlant)
                                                 .Property<const std::string&>("PlantName", &T::PlantName)
                                                 .Property("HasReward", &T::HasReward)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Method("ClosePopup", &T::ClosePopup);
  return table;
}

std::vector<engine::Object*> InGameEventLevelUpPopup::Rewards() const { return Objects(rewards_); }

void InGameEventLevelUpPopup::OnBeforeAppear() {
  // Level 0 stands for missing properties.
  const int32_t level = properties ? properties->level : 0;
  const std::optional<std::string> plant = LevelUpBoards::PlantUnlockedAt(level);
  hasPlant_ = plant.has_value();
  plantId_ = plant.value_or("");
  // Looked up from plantId_, so it has to follow that assignment; with no plant the id passed is
  // empty.
  plantName_ = LevelUpBoards::PlantName(plantId_);
  // Without a plant only HasPlant is announced, though the id and name members have been emptied
  // as well.
  if (hasPlant_)
    for (const char* name : {"PlantId", "PlantName"}) OnPropertyChanged(name);
  OnPropertyChanged("HasPlant");
  rewards_.clear();
  // The second half of the pair is the reward data. When it is null the list stays empty, and
  // HasReward, which only tests the list, is false.
  if (properties && properties->rewards.second) rewards_.push_back(ToValue(properties->rewards));
  OnPropertyChanged("HasReward");
  OnPropertyChanged("Rewards");
}

void InGameEventLevelUpPopup::OnAfterAppear() {
  // The board grows with the level; the camera widens with it.
  GameContext& game = Contexts::sharedInstance().game();
  const ConfigEntity* world = WorldExtensions::GetCurrentWorldConfig(Contexts::sharedInstance().config());
  // With no current world or no world config the camera keeps its size.
  if (world == nullptr || !world->hasWorldConfig()) return;
  const BoardLevelData data = WorldExtensions::GetBoardLevelData(world->worldConfig(), nullptr);
  if (GameEntity* camera = game.cameraEntity()) camera->ReplaceOrtographicSize(data.cameraSize);
}

void InGameEventLevelUpPopup::ClosePopup() {
  // Back leads here as well, so both ways of closing queue the same actions. Everything after this
  // line runs from the queue, once the popup may already be gone.
  Close();
  ActionQueueService* queues = GameServices::ActionQueue();
  if (queues == nullptr) return;
  ActionQueue& queue = (*queues)["chapter"];
  // Every block pushed here is matched by the unblock below, whether or not there is a plant.
  // Anything that must happen with input blocked belongs between the two.
  queue.Push(std::make_unique<BlockInputAction>());
  if (hasPlant_) {
    // The panel and the plant id are copied into the callback instead of capturing this, because
    // the action can run after the popup is gone. The panel is tested again when it does.
    engine::Ref<LevelBottomPanel> panel = levelBottomPanel;
    const std::string plantId = plantId_;
    queue.Push(std::make_unique<CallbackAction>([panel, plantId] {
      if (panel) panel->NewPlantAnimation(plantId);
      return true;
    }));
    queue.Push(std::make_unique<WaitForSecondsAction>(kPlantAnimationSeconds));
  }
  queue.Push(std::make_unique<UnblockInputAction>());
  // Queued last, so it comes after the plant has been shown and input is free again. Both
  // conditions are checked when the action runs and not when the popup closes, and an existing
  // butterfly event is never created a second time.
  queue.Push(std::make_unique<CallbackAction>([] {
    MetaContext& meta = Contexts::sharedInstance().meta();
    if (MetaFeatures::SODA_EVENT.IsUnlocked() && !meta.hasButterflyEvent())
      ButterflyEventExtensions::CreateButterflyEvent(meta);
    return true;
  }));
}

void InGameEventLevelUpPopup::OnAfterDisappear() {
  // Frees the reward wrappers and then announces the now empty list, so the binding doesn't keep
  // pointers to them.
  rewards_.clear();
  OnPropertyChanged("Rewards");
}

// ---- InGameEventEndPopup ----

const engine::FieldTable<InGameEventEndPopup>& InGameEventEndPopup::Fields() {
  using T = InGameEventEndPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<InGameEventEndPopupProperties>::Fields())
                                                 .Field("rect", &T::rect)
                                                 .Field("eventViewModel", &T::eventViewModel)
                                                 .Property("CanBuyMoreReward", &T::CanBuyMoreReward)
                                                 .Property("CanAffordBuyMoreReward", &T::CanAffordBuyMoreReward)
                                                 .Property("UpgradeRewardPrice", &T::UpgradeRewardPrice)
                                                 .Property<const std::string&>("Cost", &T::Cost)
                                                 .Property<const std::string&>("CostCurrency", &T::CostCurrency)
                                                 .Property("NextReward", &T::NextReward)
                                                 .Property("TotalLevel", &T::TotalLevel)
                                                 .Property("CurrentLevel", &T::CurrentLevel)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Method("OnBuyMoreReward", &T::OnBuyMoreReward);
  return table;
}

std::vector<engine::Object*> InGameEventEndPopup::Rewards() const { return Objects(cells_); }

// Looked up anew on each call instead of being stored, so no entity pointer is kept while the
// popup is open. Null when there are no properties or the id is empty.
MetaEntity* InGameEventEndPopup::Event() const { return EventEntity(properties ? properties->eventId : ""); }

void InGameEventEndPopup::OnBeforeAppear() {
  const std::string eventId = properties ? properties->eventId : std::string();
  if (eventViewModel) eventViewModel->Initialize(eventId);
  inGameEventConfigEntity_ = eventId.empty() ? nullptr : ConfigManager::GetConfig(eventId);
  // Must come before UpdateContent and FillRewards, which both work from this list.
  levelRewards_ = InGameEventExtensions::GetRewards(eventId);
  // Cleared before the early return below, so an event without a config keeps neither an offer nor
  // cells from an earlier showing.
  canBuyMoreReward_ = false;
  cells_.clear();
  if (inGameEventConfigEntity_ == nullptr) return;
  const int32_t level = MetricsLevel(Event());
  UpdateContent();
  const int32_t n = static_cast<int32_t>(levelRewards_.size());
  if (scroll_) StopRoutine(scroll_);
  scroll_ = StartRoutine(ScrollLater(rect, (n - 1) / 2 < level));
  FillRewards(level);
}

void InGameEventEndPopup::UpdateContent() {
  if (inGameEventConfigEntity_ == nullptr) return;
  const MetaEntity* event = Event();
  const int32_t n = static_cast<int32_t>(levelRewards_.size());
  currentLevel_ = MetricsLevel(event);
  totalLevel_ = n;
  OnPropertyChanged("CurrentLevel");
  OnPropertyChanged("TotalLevel");
  // Past the last level everything is completed and nothing is left to buy: with 10 rewards this
  // is level 11. The price and next reward keep their old values here and are not announced.
  if (totalLevel_ < currentLevel_) {
    canBuyMoreReward_ = false;
  } else {
    // The reward on offer is that of the level the player stands on but hasn't completed: at level
    // 4 it is index 3. The inner max keeps the upper bound from falling below 0 for an empty list,
    // which std::clamp doesn't allow.
    const int32_t next = std::clamp(currentLevel_ - 1, 0, std::max(n - 1, 0));
    nextReward_ = n > 0 ? ToValue(levelRewards_[static_cast<size_t>(next)]) : nullptr;
    const bool upgraded =
        event != nullptr && event->hasInGameEventMetrics() && event->inGameEventMetrics().data.isFinalRewardUpgraded;
    // At least one level must be completed, so level 1 gets no offer, and an event that has
    // already been upgraded gets no second one.
    canBuyMoreReward_ = !upgraded && currentLevel_ >= 2;
    // The price of the level after the one reached; a world whose list ends
    // there offers nothing to buy.
    const BuildingUnlockConfigComponent* levels = InGameEventExtensions::GetEventLevels(*inGameEventConfigEntity_);
    // With 10 rewards, level 4 reads unlocks[4]. Level 10 reads unlocks[10], so it needs an
    // eleventh entry; without it the price is 0 and the offer is withdrawn.
    const int32_t priceIndex = std::clamp(currentLevel_, 0, n);
    if (levels != nullptr && static_cast<size_t>(priceIndex) < levels->unlocks.size()) {
      upgradeRewardPrice_ = levels->unlocks[static_cast<size_t>(priceIndex)].rewardCost;
    } else {
      upgradeRewardPrice_ = 0;
      canBuyMoreReward_ = false;
    }
    cost_ = NumberExtensions::FormatNumber(upgradeRewardPrice_, "0.##");
    costCurrency_ = kCostCurrency;
    // A snapshot for the display, taken when the content is updated. The purchase checks the
    // balance again.
    canAffordBuyMoreReward_ =
        CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), kCostCurrency, upgradeRewardPrice_);
    for (const char* name : {"NextReward", "UpgradeRewardPrice", "Cost", "CanAffordBuyMoreReward", "CostCurrency"})
      OnPropertyChanged(name);
  }
  // Outside the branches because both of them set the flag.
  OnPropertyChanged("CanBuyMoreReward");
}

void InGameEventEndPopup::FillRewards(int32_t playerLevel) {
  // Replaces the cells and so ends the pointers Rewards gave out before; the call below has the
  // binding fetch new ones.
  cells_ = InGameEventRewardCells(levelRewards_, playerLevel);
  OnPropertyChanged("Rewards");
}

void InGameEventEndPopup::OnBuyMoreReward() {
  MetaEntity* event = Event();
  // Refusing when canBuyMoreReward_ is false also stops a second tap, since a purchase turns the
  // flag off through UpdateContent. A non-null event also proves that properties exist, which the
  // spend below relies on.
  if (inGameEventConfigEntity_ == nullptr || event == nullptr || !event->hasInGameEventMetrics() || !canBuyMoreReward_)
    return;
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Checked again because the balance may have changed since the popup appeared. On a shortfall
  // nothing is spent or raised, the shop opens for the currency, and the offer stays open for
  // another try.
  if (!CurrencyExtensions::CanAfford(meta, kCostCurrency, upgradeRewardPrice_)) {
    FlyingObjectHelper::NotEnoughCurrencyFlyingText(kCostCurrency, {});
    ShopExtensions::OpenShopPopupByCurrency(kShopSource, kCostCurrency);
    return;
  }
  CurrencyExtensions::SpendCurrency(meta, kCostCurrency, upgradeRewardPrice_,
                                    CurrencyEventData{kUpgradeSpendType, properties->eventId});
  // Changed as a copy and written back whole, so the other metrics keep their values. Buying at
  // level 4 stores level 5 with the upgrade flag set.
  InGameEventMetricsComponent_Data data = event->inGameEventMetrics().data;
  data.level += 1;
  data.isFinalRewardUpgraded = true;
  event->ReplaceInGameEventMetrics(data);
  // Has to follow the replace, since it reads the level and the upgrade flag back from the entity.
  // After going from level 4 to 5 it withdraws the offer, and the list grows from three cells to
  // four.
  UpdateContent();
  FillRewards(data.level);
}
