/*
 * Moves each pile that carries a spawn component from its start to its target, and removes the
 * component when its time runs out. That removal is what lets
 * HeroHarvestSystem::CollectCollectible claim the pile. The system idles while no pile is
 * spreading.
 */
#include "game/world/collectibles/SpawnCollectibleSystem.h"

#include "ecs/Contexts.h"
#include "game/world/collectibles/HeroHarvestSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/transitions/Easing.h"

SpawnCollectibleSystem::SpawnCollectibleSystem(Contexts& contexts) : contexts_(contexts) {
  spreading_ =
      &contexts_.game().GetGroup(GameMatcher::AllOf(GameMatcher::Collectible(), GameMatcher::SpawnCollectible()));
  SetIdleWhenGroupEmpty(*spreading_);
}

void SpawnCollectibleSystem::Execute() {
  if (spreading_ == nullptr || spreading_->count() == 0) return;
  const float dt = engine::GetTime().deltaTime;
  constexpr float spread = HeroHarvestSystem::SPREAD_DURATION;
  for (GameEntity* pile : spreading_->GetEntities(buffer_)) {
    SpawnCollectibleComponent& spawn = pile->spawnCollectible();
    // Progress is the elapsed share of the spread time: with 0.075 of 0.15 seconds left it is 0.5,
    // which the quadratic ease-out turns into 0.75 of the way.
    const float e = Easing::Ease(Easing::EaseType::QuadOut, 0, 1, (spread - spawn.duration) / spread);
    const engine::Vec3 from = spawn.startPosition;
    pile->ReplacePosition(from + (spawn.targetPosition - from) * e);
    // The countdown is written in place: nothing shows it.
    spawn.duration -= dt;
    if (spawn.duration <= 0) pile->RemoveSpawnCollectible();
  }
  buffer_.clear();
}
