/*
 * Answers a batch of triggered board-change entities by creating a single game entity flagged as
 * an upgrade request; the batch itself is not read.
 */
#include "game/world/level/BoardChangeSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"

BoardChangeSystem::BoardChangeSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::BoardChange(), MetaMatcher::Triggered()))),
      contexts_(contexts) {}

void BoardChangeSystem::Execute(std::span<MetaEntity* const>) { contexts_.game().CreateEntity()->isUpgradeBoard(true); }
