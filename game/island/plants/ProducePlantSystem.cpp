/*
 * Advances growing plants each frame and ends their growth when the time is reached. A ripe plant
 * whose merge target still exists is counted on the target, loses its plant flag and is sent
 * moving towards it; others simply become ready to collect. A second pass then marks mergers that
 * are neither moving nor plants as destroyed. Both passes share one buffer of handles, refilled in
 * between.
 */
#include "game/island/plants/ProducePlantSystem.h"

#include "core/move/MoveExtensions.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/board/BoardExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace {

constexpr float kMergeFlight = 0.25f;

void MaybeReleaseButterfly(Contexts& contexts, GameEntity& plant) {
  const MetaContext& meta = contexts.meta();
  if (!meta.hasButterflyEvent() || meta.butterflyEvent().state != ButterflyEventState::ACTIVE) return;
  // Drawn before the hero is looked up, so each call during an active event uses one random value
  // whatever the chance.
  const float r = engine::Engine::Current().random().Value();
  MetaEntity* hero = meta.heroStatsEntity();
  const double chance =
      hero != nullptr && hero->hasUnitStats()
          ? UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::EVENT_SPAWN_CHANCE)
          : 0.0;
  // The comparison is strict: a chance of 0.25 releases on a roll of 0.2 but not on 0.25, and a
  // chance of 0 never beats a roll of 0.
  if (chance > r && plant.hasPosition()) BoardExtensions::GenerateButterfly(plant.position().value, false);
}

}  // namespace

ProducePlantSystem::ProducePlantSystem(Contexts& contexts) : contexts_(contexts) {
  GameContext& game = contexts.game();
  growing_ = &game.GetGroup(GameMatcher::PlantProducing());
  // A merger still growing has the plant flag and one in flight has Move, so both are kept out
  // until the flight is over.
  finishedMergers_ =
      &game.GetGroup(GameMatcher::AllOf(GameMatcher::MergePlant()).NoneOf(GameMatcher::Move(), GameMatcher::Plant()));
  // Mergers count here as well; otherwise the system could go idle with the last one in flight and
  // never clear it away.
  SetIdleWhenGroupEmpty(game.GetGroup(GameMatcher::AnyOf(GameMatcher::PlantProducing(), GameMatcher::MergePlant())));
}

void ProducePlantSystem::Execute() {
  GameContext& game = contexts_.game();
  const float dt = engine::GetTime().deltaTime;
  buffer_.clear();
  for (entities::Entity* e : growing_->GetEntities()) buffer_.emplace_back(static_cast<GameEntity*>(e));
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  const bool canEvent = world != nullptr && !world->canEvent.empty();

  for (const auto& handle : buffer_) {
    GameEntity* plant = handle.Get();
    // Plants handled earlier in the loop can affect later ones, so each is checked again before
    // use.
    if (plant == nullptr || !plant->hasPlantProducing()) continue;
    const PlantProducingComponent& before = plant->plantProducing();
    // Both values are copied out before the replace, because the reference points into the
    // component being replaced.
    const float time = before.time;
    const float grown = before.currentTime + dt;
    plant->ReplacePlantProducing(time, grown);
    // With time 2, currentTime 1.75 and a frame of 0.5, grown is 2.25 and the plant ripens; the
    // extra 0.25 is dropped.
    if (grown < time) continue;

    plant->RemovePlantProducing();
    if (plant->hasMergePlant()) {
      // If the target is gone, the plant keeps its flag and ripens like an ordinary one.
      GameEntity* target = ContextsExtensions::GetEntityWithUniqueId(game, plant->mergePlant().targetPlantId);
      if (target != nullptr) {
        // Counted at take-off, not on arrival; a target without the component starts from 0 and
        // gets 1.
        target->ReplaceMergedPlant((target->hasMergedPlant() ? target->mergedPlant().amount : 0) + 1);
        // Without this the finished merger would never match the cleanup group.
        plant->isPlant(false);
        const engine::Vec3 to = target->hasPosition() ? target->position().value : engine::Vec3{};
        MoveExtensions::AddMove(*plant, to, kMergeFlight, Easing_EaseType::QuadOut, false);
      }
    }
    // Reached by mergers too, not only by plants that stay.
    plant->isPlantReadyToCollect(true);
    if (canEvent) MaybeReleaseButterfly(contexts_, *plant);
  }

  buffer_.clear();
  // Read after the growth loop, so the group reflects the flags and moves set in this frame.
  for (entities::Entity* e : finishedMergers_->GetEntities()) buffer_.emplace_back(static_cast<GameEntity*>(e));
  for (const auto& handle : buffer_)
    if (GameEntity* merger = handle.Get()) merger->isDestroyed(true);
}
