/*
 * Keeps the hero's stats in step with equipment and temporary effects, and runs the clock of timed
 * effects. The two rebuilding systems share one path: their collectors gather changes between
 * runs, Execute empties them through Drain, and RebuildHeroStats then runs once however many
 * entities were gathered. The timed system reads its group directly instead and marks expired
 * effects with a flag, without destroying them.
 */
#include "game/combat/item_effects/ItemEffectSystems.h"

#include <vector>

#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "game/world/hero/HeroStatExtensions.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/EffectMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

namespace {

void RebuildHeroStats(MetaContext& meta) {
  // A change that arrives while there is no hero entity, or one without stats, is dropped: the
  // collectors are already empty by then, so nothing retries it.
  if (MetaEntity* hero = meta.heroStatsEntity(); hero != nullptr && hero->hasUnitStats())
    UnitStatExtensions::ApplyStats(*hero);
}

// Empties the collector; true when it held anything.
bool Drain(entities::Collector& collector) {
  if (collector.count() == 0) return false;
  collector.ClearCollectedEntities();
  return true;
}

}  // namespace

ApplyEquippedItemEffectStatsSystem::ApplyEquippedItemEffectStatsSystem(Contexts& contexts)
    : meta_(contexts.meta()),
      equipped_(contexts.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::Item(), MetaMatcher::EquippedItem()))),
      slots_(contexts.meta().CreateCollector(MetaMatcher::EquippedItem(), entities::GroupEvent::AddedOrRemoved)),
      disableItems_(contexts.meta().CreateCollector(MetaMatcher::DisableItems(), entities::GroupEvent::AddedOrRemoved)),
      world_(contexts.game().CreateCollector(GameMatcher::World())) {
  SetIdleWhenEmpty({equipped_.get(), slots_.get(), disableItems_.get(), world_.get()});
}

// Defined here because the header only forward-declares Collector, and unique_ptr needs the
// complete type to delete it.
ApplyEquippedItemEffectStatsSystem::~ApplyEquippedItemEffectStatsSystem() = default;

void ApplyEquippedItemEffectStatsSystem::Execute() {
  // Every collector is emptied, so one change never rebuilds twice.
  bool changed = Drain(*world_);
  // Drain stands to the left of `||` so that it runs for each collector. The other way round, a
  // true `changed` would skip the call and leave entities behind for a second rebuild on the next
  // run.
  for (entities::Collector* collector : {equipped_.get(), slots_.get(), disableItems_.get()})
    changed = Drain(*collector) || changed;
  if (changed) RebuildHeroStats(meta_);
}

void ApplyEquippedItemEffectStatsSystem::TearDown() {
  for (entities::Collector* collector : {equipped_.get(), slots_.get(), disableItems_.get(), world_.get()})
    collector->Deactivate();
}

TimedEffectSystem::TimedEffectSystem(Contexts& contexts)
    : timed_(contexts.effect().GetGroup(EffectMatcher::TimedEffect())) {
  SetIdleWhenGroupEmpty(timed_);
}

void TimedEffectSystem::Execute() {
  const float dt = engine::GetTime().deltaTime;
  for (EffectEntity* effect : timed_.GetEntities<EffectEntity>()) {
    // An effect already flagged stops counting, so its currentTime stays where it ended.
    if (effect->isEffectDeactivated()) continue;
    TimedEffectComponent& timed = effect->timedEffect();
    timed.currentTime += dt;
    // Reaching the duration exactly is enough: 1.5 of 2.0 seconds plus a frame of 0.5 gives 2.0
    // and ends the effect.
    if (timed.currentTime >= timed.duration) effect->isEffectDeactivated(true);
  }
}

TempStatModifyEffectSystem::TempStatModifyEffectSystem(Contexts& contexts)
    : meta_(contexts.meta()),
      changed_(contexts.effect().CreateCollector(EffectMatcher::TempStatModifyEffect(),
                                                 entities::GroupEvent::AddedOrRemoved)) {
  SetIdleWhenEmpty(changed_.get());
}

TempStatModifyEffectSystem::~TempStatModifyEffectSystem() = default;

void TempStatModifyEffectSystem::Execute() {
  if (Drain(*changed_)) RebuildHeroStats(meta_);
}

void TempStatModifyEffectSystem::TearDown() { changed_->Deactivate(); }
