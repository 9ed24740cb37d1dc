/*
 * Runs in-game events from entry to payout. One system compares each live event's dates with the
 * UTC time and moves its status; the reactive ones answer components on meta entities: an entry
 * request, a collect flag, an Ended status or a change of building progress. What links an event
 * to the world being played is the event id on the active game state's entity, set on entry and
 * read by the return, progress and collect steps. Progress is copied into the event's metrics,
 * which collection reads to decide what to pay before it destroys the event.
 */
#include "game/events/in_game_events/InGameEventStatusSystems.h"

#include <memory>
#include <optional>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/WaitActions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/tutorial/ITutorialService.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "save/database/IPersistenceService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/ConsoleLog.h"

using Status = InGameEventStatusComponent_Status;

namespace {

constexpr int64_t kSlowRefreshFrames = 60;

AnalyticsHandlerService* Analytics() {
  return GameServices::IsInitialized() ? GameServices::AnalyticsHandler() : nullptr;
}

void SaveAll() {
  if (!GameServices::IsInitialized()) return;
  if (SaveService* save = LevelRecord::TryService(&GameServices::Save)) save->SaveAll();
}

// Null covers three cases: no event config, a world id without a config, and a config that is not
// a world's.
const ConfigEntity* WorldOf(const ConfigEntity& event) {
  ConfigEntity* world = nullptr;
  if (!event.hasInGameEventConfig() || !ConfigManager::TryGetConfig(event.inGameEventConfig().worldId, world) ||
      !world->hasWorldConfig())
    return nullptr;
  return world;
}

bool InMainWorld(const GameContext& game) { return game.hasWorld() && game.world().id == LevelConstants::kMainWorld; }

// The tutorial hears of the event once no flow is running.
void QueueTutorialEvent(std::function<void()> send) {
  if (!GameServices::IsInitialized()) return;
  ActionQueueService* queue = LevelRecord::TryService(&GameServices::ActionQueue);
  if (queue == nullptr) return;
  // Written to be run repeatedly: the first run sends, and each run returns whether the tutorial
  // is idle, so `sent` keeps a repeat from sending twice. Without a tutorial service it returns
  // true at once.
  queue->DefaultQueue().Push(std::make_unique<CallbackAction>([send = std::move(send), sent = false]() mutable {
    if (!sent) {
      send();
      sent = true;
    }
    const ITutorialService* tutorial = GameServices::GetService<ITutorialService>();
    return tutorial == nullptr || !tutorial->IsTutorialActive();
  }));
}

// Through the shown world's own transition.
void ReturnToMainWorld(GameContext& game) {
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  WorldExtensions::ReturnToMainWorld(game, world != nullptr ? world->transitionId : "");
}

void RunScripts(const std::vector<std::shared_ptr<AbstractVelkScriptFunction>>& scripts, MetaEntity& event) {
  if (scripts.empty()) return;
  FunctionData record;
  // One record serves the whole list, so the scripts run in order and share its arguments; each
  // finds the event under "entity".
  record.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(&event)));
  for (const auto& script : scripts)
    if (script) InGameEventExtensions::RunScript(*script, &record, event.uniqueId().id);
}

}  // namespace

// Entry.

EnterInGameEventSystem::EnterInGameEventSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::EnterInGameEvent())), contexts_(contexts) {}

void EnterInGameEventSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* event : entities) {
    if (!event->isEnabled() || !event->hasEnterInGameEvent()) continue;
    Enter(*event);
    // The request is dropped even when entry was refused, so a player who could not pay has to ask
    // again. The event is tested once more because its enter script can remove it.
    if (event->isEnabled() && event->hasEnterInGameEvent()) event->RemoveEnterInGameEvent();
  }
}

void EnterInGameEventSystem::Enter(MetaEntity& event) {
  MetaContext& meta = contexts_.meta();
  GameContext& game = contexts_.game();
  const std::string id = event.uniqueId().id;
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  if (config == nullptr || !config->hasInGameEventConfig()) return;
  const InGameEventConfigComponent& data = config->inGameEventConfig();
  // Tested before the fee, so an entry that cannot load its world costs nothing.
  if (GameStateContextExtensions::IsChangingGameState(game)) return;
  const auto fee = InGameEventExtensions::GetEntranceFee(event);
  // No fee and an empty currency name both mean a free entry. Otherwise the check comes before the
  // spend, so an unaffordable entry leaves the balance and the entry counter as they were.
  if (fee && !fee->first.empty()) {
    if (!CurrencyExtensions::CanAfford(meta, fee->first, fee->second)) return;
    CurrencyExtensions::SpendCurrency(meta, fee->first, fee->second, CurrencyEventData{"event_enter", id});
  }
  const auto countEntry = [&event] {
    event.ReplaceInGameEvent(event.inGameEvent().enterAmount + 1, event.inGameEvent().entryRefreshDate);
  };
  // An enter script takes the place of the world load, so this path sends no "enter" analytics and
  // leaves `enteredOnce` as it was.
  if (data.enterFunc) {
    // Holding the shared pointer keeps the record alive if the script removes the request that
    // carries it. A console entry passes null here.
    const std::shared_ptr<FunctionData> record = event.enterInGameEvent().functionData;
    InGameEventExtensions::RunScript(*data.enterFunc, record.get(), id);
    if (event.isEnabled()) countEntry();
    return;
  }
  const ConfigEntity* world = WorldOf(*config);
  if (world == nullptr) {
    Dbg::LogError("The event " + id + " has neither an enter script nor a world");
    return;
  }
  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(game, world->worldConfig().transitionId);
  next->isLevelGameState(true);
  next->AddLoadWorld(data.worldId);
  // This id is what the return, collect and progress systems later use to tell which event the
  // shown world belongs to.
  next->AddInGameEventWorld(id);
  countEntry();
  if (AnalyticsHandlerService* analytics = Analytics())
    analytics->SendInGameEventEvent(InGameEventExtensions::GetEventId(event), "enter", 0, std::nullopt);
  // Only a first entry goes further. The flag set below makes the participation reward due at
  // collection and keeps later entries from resetting the event currency.
  if (!event.hasInGameEventMetrics() || event.inGameEventMetrics().data.enteredOnce) return;
  InGameEventMetricsComponent_Data metrics = event.inGameEventMetrics().data;
  metrics.enteredOnce = true;
  event.ReplaceInGameEventMetrics(std::move(metrics));
  const std::string& currency = world->worldConfig().currency;
  // Setting the initial amount replaces the balance, so a world that uses gold or diamonds must
  // not reach it.
  if (currency.empty() || currency == "gold" || currency == "diamond") return;
  ConfigEntity* currencyConfig = nullptr;
  if (ConfigManager::TryGetConfig(currency, currencyConfig) && currencyConfig->hasCurrencyConfig())
    CurrencyExtensions::SetCurrency(meta, currency, currencyConfig->currencyConfig().initialAmount);
}

// The fee is only tested here so that the console can explain a refusal; Enter works it out again
// and takes the payment.
void EnterInGameEventSystem::EnterInGameEvent(const std::string& eventId) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, eventId);
  if (event == nullptr || !event->hasInGameEvent()) return;
  const auto fee = InGameEventExtensions::GetEntranceFee(*event);
  if (fee && !fee->first.empty() && !CurrencyExtensions::CanAfford(meta, fee->first, fee->second)) {
    ConsoleLog::Write("Not enough currency to enter in event");
    return;
  }
  event->ReplaceEnterInGameEvent(nullptr);
}

// An empty text matches every started event, since find then returns 0.
std::vector<std::string> EnterInGameEventSystem::EventIdAutoComplete(const std::string& text) {
  std::vector<std::string> ids;
  std::vector<MetaEntity*> events;
  Contexts::sharedInstance().meta().GetGroup(MetaMatcher::InGameEventStatus()).GetEntities(events);
  for (const MetaEntity* event : events)
    if (event->inGameEventStatus().value == Status::Started && event->hasUniqueId() &&
        event->uniqueId().id.find(text) != std::string::npos)
      ids.push_back(event->uniqueId().id);
  return ids;
}

// Free-entry reset.

InGameEventEntryResetSystem::InGameEventEntryResetSystem(Contexts& contexts) : contexts_(contexts) {
  group_ = &contexts_.meta().GetGroup(MetaMatcher::InGameEvent());
  SetIdleWhenGroupEmpty(*group_);
}

void InGameEventEntryResetSystem::Execute() {
  // Counts frames, not seconds: at 60 frames per second the dates are checked once a second, at 30
  // every two seconds.
  if (engine::GetTime().frameCount % kSlowRefreshFrames != 0) return;
  const DateTime now = LevelRecord::UtcNow();
  for (MetaEntity* event : group_->GetEntities(buffer_)) {
    const std::optional<DateTime>& refresh = event->inGameEvent().entryRefreshDate;
    if (!refresh || refresh->ticks > now.ticks) continue;
    // The next date is sought from now, not from the missed date, so several missed refreshes give
    // a single reset. Without a config or a schedule it stays empty, and the test above then skips
    // the event.
    std::optional<DateTime> next;
    ConfigEntity* config = nullptr;
    if (ConfigManager::TryGetConfig(event->uniqueId().id, config) && config->hasInGameEventConfig())
      if (const auto& schedule = config->inGameEventConfig().freeEntranceRefreshCronExpression)
        next = ShopExtensions::NextOccurrence(*schedule, now);
    event->ReplaceInGameEvent(0, next);
  }
}

// Status by date.

void InGameEventStatusSystem::Initialize() {
  group_ = &contexts_.meta().GetGroup(MetaMatcher::AllOf(MetaMatcher::InGameEvent(), MetaMatcher::LiveInGameEvent()));
}

void InGameEventStatusSystem::Execute() {
  // The timer starts at 1, so the first frame evaluates. It restarts at 0 and drops the remainder:
  // a frame of 2.5 seconds gives one evaluation, not two.
  timer_ += ShopExtensions::DeltaTime();
  if (timer_ < 1) return;
  timer_ = 0;
  // The list is taken before the loop, and a start or end script can remove events, so each is
  // tested again before use.
  for (MetaEntity* event : group_->GetEntities(buffer_))
    if (event->isEnabled() && event->hasLiveInGameEvent()) Evaluate(*event);
}

// Goes straight to the status that fits now, without the ones between: an event last seen as
// NotActive whose end has passed becomes Ended, and its start scripts do not run. Each range
// includes its first date and excludes its last: with tease 10, start 20 and end 30, time 10 gives
// Teaser, 20 gives Started and 30 gives Ended.
void InGameEventStatusSystem::Evaluate(MetaEntity& event) {
  const DateTime now = LevelRecord::UtcNow();
  const LiveInGameEventComponent& dates = event.liveInGameEvent();
  // An event without a status takes the first one its dates give.
  const int32_t status = event.hasInGameEventStatus() ? static_cast<int32_t>(event.inGameEventStatus().value) : -1;
  const auto is = [status](Status value) { return status == static_cast<int32_t>(value); };
  const GameContext& game = contexts_.game();
  // The id is copied only where the status moves: a check that keeps it allocates nothing.
  if (now.ticks < dates.teaseDate.ticks) {
    if (!is(Status::NotActive)) InGameEventExtensions::SetStatus(event, Status::NotActive);
    return;
  }
  if (now.ticks < dates.startDate.ticks) {
    if (is(Status::Teaser)) return;
    const std::string id = event.uniqueId().id;
    InGameEventExtensions::SetStatus(event, Status::Teaser);
    const ConfigEntity* config = ConfigManager::GetConfig(id);
    // The tutorial message needs a player in the main world and a rotating event that has a world;
    // the funnel step is sent in any case.
    if (InMainWorld(game) && config != nullptr && WorldOf(*config) != nullptr && event.hasRotatingInGameEvent())
      QueueTutorialEvent([] { TutorialEvents::LiveInGameEventTeased.SendEvent(); });
    InGameEventExtensions::SendFunnelEvent(event, "visible");
    return;
  }
  if (now.ticks < dates.endDate.ticks) {
    if (is(Status::Started)) return;
    const std::string id = event.uniqueId().id;
    // Set before the scripts run, so that they see the event as started. While the status stays
    // Started, the test above returns early and the scripts do not run again.
    InGameEventExtensions::SetStatus(event, Status::Started);
    if (InMainWorld(game) && event.hasRotatingInGameEvent())
      QueueTutorialEvent([id] { TutorialEvents::LiveInGameEventStarted.SendEvent(InGameEventTutorialEventData{id}); });
    if (const ConfigEntity* config = ConfigManager::GetConfig(id); config != nullptr && config->hasInGameEventConfig())
      RunScripts(config->inGameEventConfig().onStart, event);
    // A start script can remove the event, so it is tested before the funnel step reads it.
    if (event.isEnabled()) InGameEventExtensions::SendFunnelEvent(event, "started");
    return;
  }
  if (is(Status::Ended)) return;
  const std::string id = event.uniqueId().id;
  InGameEventExtensions::SetStatus(event, Status::Ended);
  // The levels are not paid here; that waits for the collect flag.
  if (const ConfigEntity* config = ConfigManager::GetConfig(id); config != nullptr && config->hasInGameEventConfig())
    RunScripts(config->inGameEventConfig().onEnd, event);
  if (event.isEnabled()) InGameEventExtensions::SendFunnelEvent(event, "ended");
}

// Reward collection.

CollectInGameEventRewardsSystem::CollectInGameEventRewardsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(
          MetaMatcher::AllOf(MetaMatcher::InGameEvent(), MetaMatcher::CollectInGameEventRewards()))),
      contexts_(contexts) {}

void CollectInGameEventRewardsSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* event : entities)
    if (event->isEnabled() && event->isCollectInGameEventRewards()) Collect(*event);
}

// All reward scripts write to one record, so the popup, the flying objects and the analytics event
// work from the same totals. The entity is destroyed last because the steps before still read it.
void CollectInGameEventRewardsSystem::Collect(MetaEntity& event) {
  const std::string id = event.uniqueId().id;
  // A player inside the event's world would stay in a world without its event.
  GameContext& game = contexts_.game();
  const GameEntity* state = game.activeGameStateEntity();
  if (state != nullptr && state->hasInGameEventWorld() && state->inGameEventWorld().eventId == id &&
      !GameStateContextExtensions::IsChangingGameState(game)) {
    ReturnToMainWorld(game);
  }
  InGameEventExtensions::SetStatus(event, Status::NotActive);
  FunctionData record;
  record.source = "ingame_event";
  record.item = id;
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  const InGameEventMetricsComponent_Data metrics =
      event.hasInGameEventMetrics() ? event.inGameEventMetrics().data : InGameEventMetricsComponent_Data{};
  const BuildingUnlockConfigComponent* levels =
      config != nullptr ? InGameEventExtensions::GetEventLevels(*config) : nullptr;
  if (levels != nullptr) {
    const std::shared_ptr<AbstractVelkScriptFunction> lastReward = InGameEventExtensions::GetLastRotationReward(&event);
    const auto count = static_cast<int32_t>(levels->unlocks.size());
    // Pays one step per level reached and no more than exist: with 5 steps, level 3 pays indices 0
    // to 2, while level 5 or more pays 0 to 4. Only then is the last step reached, where a
    // rotation reward, if there is one, replaces that step's own functions.
    for (int32_t i = 0; i < count && i < metrics.level; ++i) {
      if (i + 1 == count && lastReward) {
        InGameEventExtensions::RunScript(*lastReward, &record, id);
        continue;
      }
      for (const auto& reward : levels->unlocks[static_cast<size_t>(i)].rewardFunctions)
        if (reward) InGameEventExtensions::RunScript(*reward, &record, id);
    }
  }
  // Paid on top of the levels, and also when the event has no level data; it depends on the entry
  // flag, not on the level reached.
  if (metrics.enteredOnce && config != nullptr && config->hasInGameEventConfig())
    for (const auto& reward : config->inGameEventConfig().participationReward)
      if (reward) InGameEventExtensions::RunScript(*reward, &record, id);
  const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
  // A collection that yields nothing shows no popup but still goes through the cleanup below.
  if (RewardHelper::HasAnyReward(rewards)) {
    FlyingObjectHelper::CreateFlyingObjects(rewards);
    UIViews::Popup::Reward.Show([&rewards](RewardPopupProperties& properties) {
      properties.currencies = rewards.currencies;
      properties.items = rewards.items;
      properties.autoOpen = true;
      properties.title.clear();
      properties.description.clear();
    });
  }
  if (levels != nullptr)
    if (AnalyticsHandlerService* analytics = Analytics())
      analytics->SendEventRewardEvent(InGameEventExtensions::GetEventId(event), metrics.level,
                                      metrics.isFinalRewardUpgraded, rewards.totalDict);
  const std::string worldId =
      config != nullptr && config->hasInGameEventConfig() ? config->inGameEventConfig().worldId : std::string();
  // Removes what is stored under the event's world id, so that a later event on the same world
  // does not find it.
  if (!worldId.empty() && AppServices::GetLocator() != nullptr)
    if (IPersistenceService* persistence = LevelRecord::TryService(&AppServices::Persistence))
      persistence->Remove(worldId);
  SaveAll();
  event.Destroy();
}

// Return from an ended event's world.

EndInGameEventSystem::EndInGameEventSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::InGameEventStatus())), contexts_(contexts) {}

// The collector reacts to the status component as such; only a move to Ended passes.
bool EndInGameEventSystem::Filter(MetaEntity& entity) {
  return entity.hasInGameEventStatus() && entity.inGameEventStatus().value == Status::Ended;
}

void EndInGameEventSystem::Execute(std::span<MetaEntity* const> entities) {
  // Only the first of a batch: one return is all a frame can request.
  MetaEntity& event = *entities.front();
  GameContext& game = contexts_.game();
  // A player in the main world or in another event's world stays there, and a state change already
  // under way is left to finish.
  const GameEntity* state = game.activeGameStateEntity();
  if (state == nullptr || !state->hasInGameEventWorld() || !event.hasUniqueId() ||
      state->inGameEventWorld().eventId != event.uniqueId().id || GameStateContextExtensions::IsChangingGameState(game))
    return;
  ReturnToMainWorld(game);
}

// Progress in the event world.

InGameEventProgressionSystem::InGameEventProgressionSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::BuildingUnlockProgression())), contexts_(contexts) {}

// Looks at the active state and not at the entity: progress made outside an event's world must not
// reach an event's metrics.
bool InGameEventProgressionSystem::Filter(MetaEntity&) {
  const GameEntity* state = contexts_.game().activeGameStateEntity();
  return state != nullptr && state->hasInGameEventWorld();
}

void InGameEventProgressionSystem::Execute(std::span<MetaEntity* const>) {
  MetaContext& meta = contexts_.meta();
  const GameEntity* state = contexts_.game().activeGameStateEntity();
  if (state == nullptr || !state->hasInGameEventWorld() || !meta.hasBuildingUnlockProgression()) return;
  // The event may have been collected while its world is still shown.
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, state->inGameEventWorld().eventId);
  if (event == nullptr) return;
  const BuildingUnlockProgressionComponent& progress = meta.buildingUnlockProgression();
  // Starts from the existing metrics so that fields not set here, such as `enteredOnce`, keep
  // their values.
  InGameEventMetricsComponent_Data metrics =
      event->hasInGameEventMetrics() ? event->inGameEventMetrics().data : InGameEventMetricsComponent_Data{};
  // Read before the level is overwritten. The -1 stands for no metrics yet, so a first copy at
  // level 1 counts as a new level and is saved, while going from 3 to 3 with more progression only
  // updates the metrics.
  const int32_t before = event->hasInGameEventMetrics() ? metrics.level : -1;
  metrics.level = progress.currentIndex;
  metrics.progression = progress.progression;
  if (event->hasInGameEventMetrics())
    event->ReplaceInGameEventMetrics(std::move(metrics));
  else
    event->AddInGameEventMetrics(std::move(metrics));
  if (before != progress.currentIndex) SaveAll();
}
