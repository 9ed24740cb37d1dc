/*
 * Plays the butterfly event: catching, paying and restarting. When the hero's collect flag is set,
 * one butterfly in reach is caught and adds a piece to the event entity. That change wakes the
 * level-up system, which pays the level's reward, takes off its cost and raises the level,
 * completing the event after the last reward. The refresh system counts down to the reset time and
 * replaces the event when it has passed, or starts one after a level-up popup closes. The systems
 * work together through the event entity's components and flags, and look that entity up afresh on
 * each run.
 */
#include "game/events/butterfly/ButterflyEventSystems.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/input/InputExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/stats/HeroStatTypes.h"
#include "core/tutorial/TutorialEvents.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/CheckedCast.h"
#include "game/combat/harvest_effects/HarvestEffectExtensions.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"

namespace {

// How far in front of the hero it reaches for a butterfly.
constexpr float kReach = 0.6f;
constexpr const char* kRewardTarget = "EventReward";

const std::vector<int32_t>* Required() {
  const ConfigEntity* config = ButterflyEventExtensions::GetCurrentConfig();
  return config != nullptr ? &config->butterflyEventConfig().requiredButterflies : nullptr;
}

// The pieces level `level` asks for, or none past the last level.
std::optional<int32_t> Requirement(int32_t level) {
  const std::vector<int32_t>* required = Required();
  // Levels count from 1 and the list from 0: with requirements {5, 8}, level 2 asks for 8 and
  // level 3 has none.
  if (required == nullptr || level < 1 || level > static_cast<int32_t>(required->size())) return std::nullopt;
  return (*required)[static_cast<size_t>(level - 1)];
}

// A butterfly flies from the board to the event's icon.
void FlyToIcon(GameContext& game, const GameEntity& butterfly) {
  // The flight is separate from the butterfly entity: it copies the start point, and a butterfly
  // without a position starts from the world's origin.
  auto data = std::make_shared<FlyingObjectData>(ButterflyEventExtensions::kFlyingObject);
  data->startViewportPosition =
      CollectibleEffects::ToViewport(game, butterfly.hasPosition() ? butterfly.position().value : engine::Vec3{});
  data->targetId = ButterflyEventExtensions::kIconTarget;
  data->layer = "UnderPopups";
  CollectibleEffects::Fly(data);
}

// The paid reward flies off from the event's reward on the screen, the first
// exactly there and the rest spread around it; from the middle of the screen
// while that is not shown.
void FlyRewards(const RewardHelper::RewardData& rewards) {
  // The reward has already been executed when this runs, so without a UI only the show is skipped.
  if (!UIManager::IsInitialized() || !RewardHelper::HasAnyReward(rewards)) return;
  // The flights are created before the release calls below, which send them off from one common
  // point.
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  auto* flights = UIManager::GetModule<FlyingObjectModule>();
  std::optional<engine::Vec3> origin = flights != nullptr ? flights->ShownTargetPosition(kRewardTarget) : std::nullopt;
  if (!origin) {
    auto* cameras = UIManager::GetModule<UICameraModule>();
    engine::Camera* camera = cameras != nullptr ? cameras->camera.get() : nullptr;
    // Without a camera the zero vector stands in, so origin holds a value when it is dereferenced
    // below.
    origin = camera != nullptr ? camera->ViewportToWorldPoint({0.5f, 0.5f, 0}) : engine::Vec3{};
  }
  // Generic, so that one lambda serves all three reward lists; empty entries are skipped.
  const auto release = [at = *origin](const auto& list) {
    for (const auto& [id, entry] : list)
      if (entry) RewardViewModel::ReleaseFlights(*entry, at);
  };
  release(rewards.currencies);
  release(rewards.items);
  release(rewards.materials);
}

}  // namespace

CollectButterflySystem::CollectButterflySystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Hero())), contexts_(contexts) {}

// The collector wakes on changes of the hero component; only those that leave collect set go on to
// a catch.
bool CollectButterflySystem::Filter(GameEntity& entity) { return entity.hasHero() && entity.hero().collect; }

void CollectButterflySystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  MetaContext& meta = contexts_.meta();
  GameEntity* hero = game.heroEntity();
  MetaEntity* event = meta.butterflyEventEntity();
  if (hero == nullptr || !hero->hasPosition() || event == nullptr) return;
  const engine::Vec3 at = hero->position().value;
  const engine::Vec2 direction = hero->hero().direction;
  // The search is centred ahead of the hero: at (2, 3) with direction (1, 0) it looks around (2.6,
  // 3).
  const engine::Vec2 point{at.x + kReach * direction.x, at.y + kReach * direction.y};
  const auto radius = static_cast<float>(HarvestEffectExtensions::HeroStat(HeroStatTypes::HARVEST_RADIUS));
  // Gives a single butterfly, so one run catches at most one. The isDestroyed test keeps out a
  // butterfly that was already caught but still exists as an entity.
  GameEntity* butterfly = InputExtensions::GetObject<GameEntity>(
      point, [](const GameEntity& e) { return e.isButterfly() && e.isCollectable() && !e.isDestroyed(); }, radius);
  if (butterfly == nullptr) return;
  TutorialEvents::EventItemCollected.SendEvent();
  // This only sets a flag, so FlyToIcon can still read the butterfly's position at the end.
  butterfly->isDestroyed(true);
  butterfly->isButterflyCollected(true);
  // Replaced rather than changed in place, because the replacement is what wakes
  // ButterflyLevelUpSystem.
  event->ReplacePiece(event->hasPiece() ? event->piece().value + 1 : 1);
  const int32_t level = event->hasLevel() ? event->level().value : 1;
  // Compares the count that includes this catch. Past the last level there is no requirement, so
  // pieces still add up but nothing is flagged as ready.
  if (std::optional<int32_t> required = Requirement(level); required && event->piece().value >= *required) {
    event->isLevelUp(true);
    TutorialEvents::EventRewardReadyToCollect.SendEvent();
  }
  FlyToIcon(game, *butterfly);
}

ButterflyLevelUpSystem::ButterflyLevelUpSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::ButterflyEvent(), MetaMatcher::Piece()))),
      contexts_(contexts) {}

bool ButterflyLevelUpSystem::Filter(MetaEntity& entity) { return entity.hasButterflyEvent(); }

void ButterflyLevelUpSystem::Execute(std::span<MetaEntity* const>) {
  MetaContext& meta = contexts_.meta();
  GameContext& game = contexts_.game();
  MetaEntity* event = meta.butterflyEventEntity();
  const ConfigEntity* config = ButterflyEventExtensions::GetCurrentConfig();
  if (event == nullptr || config == nullptr || !event->hasPiece()) return;
  const int32_t level = event->hasLevel() ? event->level().value : 1;
  const std::optional<int32_t> required = Requirement(level);
  // Wake-ups with too few pieces end here, as do those at a level past the last requirement.
  if (!required || event->piece().value < *required) return;
  const auto& rewards = config->butterflyEventConfig().rewards;

  TutorialEvents::EventRewardCollected.SendEvent();
  // Sent while the entity still has the level being paid, since SendAnalytics reads the level from
  // it.
  ButterflyEventExtensions::SendAnalytics("collect");
  FunctionData record;
  // Level 3, for example, is recorded as "butterfly_event3".
  record.source = "butterfly_event" + std::to_string(level);
  const int32_t index = event->hasButterflyEventStats() ? event->butterflyEventStats().data.eventIndex : 0;
  record.seed = ButterflyEventExtensions::RewardSeed(index, level);
  // A level whose reward is absent or empty pays nothing but still advances below.
  if (level <= static_cast<int32_t>(rewards.size()))
    if (const auto& reward = rewards[static_cast<size_t>(level - 1)]) reward->Execute(&record);
  if (game.hasLevelSession()) CountUp(game.levelSession().metrics.completedButterflyChallenges);
  if (meta.hasStats()) ++meta.stats().data.completedButterflyChanges;
  // Reads the rewards back from the record, so it has to come after the reward was executed.
  FlyRewards(RewardHelper::GetRewardData(&record));

  // Surplus pieces carry over: 12 pieces at a cost of 10 leave 2 for the next level. This
  // replacement is itself a change of the piece component, so the system gets to look at the
  // remainder again.
  event->ReplacePiece(event->piece().value - *required);
  event->ReplaceLevel(level + 1);
  event->isLevelUp(false);
  event->isButterflyEventStageCompleted(true);

  const int32_t next = level + 1;
  // A copy, because the replacement below overwrites the component it was read from.
  const ButterflyEventComponent state = event->butterflyEvent();
  // With 5 rewards, paying level 5 makes next 6 and completes the event. The ACTIVE test keeps an
  // event that is already completed from being reported again.
  if (state.state == ButterflyEventState::ACTIVE && next > static_cast<int32_t>(rewards.size())) {
    ButterflyEventExtensions::SendAnalytics("complete");
    // The reset date is kept, so a completed event can still be replaced when its time comes.
    event->ReplaceButterflyEvent(state.resetDate, ButterflyEventState::COMPLETED);
    std::vector<GameEntity*> butterflies;
    // Butterflies left on the board are cleared away; they fly to the icon too, but add no pieces.
    for (GameEntity* butterfly : game.GetGroup(GameMatcher::Butterfly()).GetEntities(butterflies)) {
      butterfly->isDestroyed(true);
      FlyToIcon(game, *butterfly);
    }
  }
  const auto count = static_cast<int32_t>(config->butterflyEventConfig().requiredButterflies.size());
  // The bound is tested first, so Requirement has a value when it is dereferenced.
  if (next < count && event->piece().value >= *Requirement(next)) event->isLevelUp(true);
}

RefreshButterflyEventSystem::RefreshButterflyEventSystem(Contexts& contexts)
    : contexts_(contexts), timers_(contexts.meta().GetGroup(MetaMatcher::ButterflyEventTimer())) {}

// Covers a system that is destroyed without TearDown; the static popup event would otherwise keep
// a pointer to a dead object. After a TearDown the call does nothing.
RefreshButterflyEventSystem::~RefreshButterflyEventSystem() { StopListeningToPopups(); }

void RefreshButterflyEventSystem::Initialize() {
  // The collectors are made here and not in the constructor, which is why Execute and TearDown
  // test them for null.
  refreshes_ = contexts_.meta().CreateCollector(MetaMatcher::RefreshButterflyEvent());
  events_ = contexts_.meta().CreateCollector(MetaMatcher::ButterflyEvent());
  // The flag keeps a repeated Initialize from subscribing twice.
  if (!listensToPopups_) {
    UIPopupShortcutBase::OnPopupClose.Subscribe({this, &RefreshButterflyEventSystem::OnPopupClose});
    listensToPopups_ = true;
  }
}

void RefreshButterflyEventSystem::OnPopupClose(const std::string& popupId) {
  if (popupId == UIViews::Popup::LevelUp.Id() || popupId == UIViews::Popup::IngameEventLevelUp.Id())
    levelUpPopupClosed_ = true;
}

void RefreshButterflyEventSystem::StopListeningToPopups() {
  if (!listensToPopups_) return;
  UIPopupShortcutBase::OnPopupClose.Unsubscribe({this, &RefreshButterflyEventSystem::OnPopupClose});
  listensToPopups_ = false;
}

void RefreshButterflyEventSystem::Execute() {
  MetaContext& meta = contexts_.meta();
  // Read once, so that all reset times in this run are compared with the same moment.
  const DateTime now = LevelRecord::UtcNow();
  // The start waits for the frame after the close, so it runs with the systems.
  if (levelUpPopupClosed_) {
    levelUpPopupClosed_ = false;
    // An event that already exists, completed or not, prevents a start here.
    if (!meta.hasButterflyEvent() && MetaFeatures::SODA_EVENT.IsUnlocked())
      ButterflyEventExtensions::CreateButterflyEvent(meta);
  }
  std::vector<MetaEntity*> collected;
  if (refreshes_ != nullptr && refreshes_->count() > 0) {
    // Copied to a separate list first, because the loop destroys and creates entities and changes
    // flags that the collector itself watches.
    for (MetaEntity* entity : refreshes_->GetCollectedEntities<MetaEntity>()) collected.push_back(entity);
    refreshes_->ClearCollectedEntities();
    for (MetaEntity* entity : collected) {
      if (entity->hasButterflyEvent() && entity->butterflyEvent().state != ButterflyEventState::NOT_READY) {
        // Refers into the entity's component, so it must not be read after CreateButterflyEvent,
        // which destroys that entity.
        const std::optional<DateTime>& reset = entity->butterflyEvent().resetDate;
        // The timer adds up frame times while the reset date follows the clock, so a timer that
        // ran out early is set again to the seconds left. An event without a reset date counts as
        // due.
        if (reset && now.ticks <= reset->ticks) {
          entity->ReplaceButterflyEventTimer(reset->SecondsSince(now));
        } else {
          // Sent while the old event still exists; with a configuration present,
          // CreateButterflyEvent then adds "reset" and "start", in that order.
          ButterflyEventExtensions::SendAnalytics("end");
          ButterflyEventExtensions::CreateButterflyEvent(meta);
          TutorialEvents::NewEventStarted.SendEvent();
        }
      }
      // The old event is destroyed by the restart; its flag goes with it.
      if (entity->isEnabled()) entity->isRefreshButterflyEvent(false);
    }
  }
  collected.clear();
  // Read after the restarts above, so an event created in this run gets its timer in the same run.
  if (events_ != nullptr && events_->count() > 0) {
    for (MetaEntity* entity : events_->GetCollectedEntities<MetaEntity>()) collected.push_back(entity);
    events_->ClearCollectedEntities();
    for (MetaEntity* entity : collected)
      if (entity->isEnabled() && entity->hasButterflyEvent() && entity->butterflyEvent().resetDate)
        entity->ReplaceButterflyEventTimer(entity->butterflyEvent().resetDate->SecondsSince(now));
  }
  collected.clear();
  const double delta = engine::GetTime().deltaTime;
  for (MetaEntity* entity : timers_.GetEntities(collected)) {
    ButterflyEventTimerComponent& timer = entity->butterflyEventTimer();
    // Changed in place, so the countdown does not announce a component change every frame.
    timer.timer -= delta;
    // The refresh pass of this run is already over, so the flag is acted on in the next Execute.
    if (timer.timer <= 0) entity->isRefreshButterflyEvent(true);
  }
}

void RefreshButterflyEventSystem::TearDown() {
  StopListeningToPopups();
  // Null when Initialize never ran; a later Initialize makes new collectors.
  if (refreshes_ != nullptr) refreshes_->Deactivate();
  if (events_ != nullptr) events_->Deactivate();
}
