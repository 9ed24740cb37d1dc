/*
 * Turns newly grown plants into chances for event tickets. A collector gathers the plants between
 * runs; Execute goes through the started mini-game events, tries each usable plant against the
 * event's drop chance and cap, and then empties the collector. Tickets are created as game
 * entities with a spawn movement from the plant to a nearby landing point.
 */
#include "game/events/mini_games/MiniGameTicketSpawnSystem.h"

#include "ecs/Contexts.h"
#include "game/events/mini_games/MiniGameExtensions.h"
#include "game/island/board/BoardExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/mini_games/mini_games.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

namespace {

constexpr float kSpawnDuration = 0.2f;
constexpr float kSpawnDelay = 0.5f;

// The ticket starts at the plant and lands within one unit of it, before clamping to the board:
// from x = 4 the landing x is first picked between 3 and 5.
void SpawnTicket(GameContext& game, const std::string& currency, engine::Vec3 at) {
  bool inSea = false;
  const engine::Vec3 target = BoardExtensions::ClampBoardPosition(
      at.xy() + CollectibleEffects::RandomInsideUnitCircle(), inSea, true, false, true);
  GameEntity* ticket = game.CreateEntity();
  ticket->AddPosition(at);
  ticket->AddCollectibleProduct(currency, 1);
  ticket->isCollectible(true);
  ticket->AddPrefab(MiniGameExtensions::kTicketPrefab);
  ticket->AddSpawnCollectible(at, target, kSpawnDuration, kSpawnDelay);
}

}  // namespace

MiniGameTicketSpawnSystem::MiniGameTicketSpawnSystem(Contexts& contexts)
    : contexts_(contexts),
      plants_(contexts.game().CreateCollector(GameMatcher::NewPlant())),
      events_(&contexts.meta().GetGroup(MetaMatcher::MiniGameEvent())) {
  SetIdleWhenEmpty(plants_.get());
}

// Defined here because the header only declares Collector, and the unique_ptr needs the full type
// to delete it.
MiniGameTicketSpawnSystem::~MiniGameTicketSpawnSystem() = default;

void MiniGameTicketSpawnSystem::TearDown() { plants_->Deactivate(); }

void MiniGameTicketSpawnSystem::Execute() {
  if (plants_->count() == 0) return;
  GameContext& game = contexts_.game();
  // In another world the plants are passed over, yet still cleared at the end, so they do not drop
  // tickets later when the player comes home.
  if (game.hasWorld() && game.world().id == LevelConstants::kMainWorld) {
    for (MetaEntity* event : events_->GetEntities(buffer_)) {
      if (!event->hasUniqueId() || !event->hasInGameEventStatus() ||
          event->inGameEventStatus().value != InGameEventStatusComponent_Status::Started)
        continue;
      const ConfigEntity* data = MiniGameExtensions::GetMiniGameConfig(event->uniqueId().id);
      if (data == nullptr) continue;
      const MiniGameConfigComponent& tickets = data->miniGameConfig();
      for (GameEntity* plant : plants_->GetCollectedEntities<GameEntity>()) {
        // A plant may have been destroyed or have lost its position since it was collected.
        if (!plant->isEnabled() || !plant->hasPosition()) continue;
        // Counted again for each plant, since the previous one may have added a ticket. With a cap
        // of 3 and 2 lying, one successful drop makes 3 and the next plant ends the loop. The
        // break ends only this event's turn; the next event still goes through the same plants.
        const auto lying = ContextsExtensions::GetEntitiesWithCollectibleProduct(game, tickets.currency).size();
        if (static_cast<int64_t>(lying) >= tickets.maxPiece) break;
        if (CollectibleEffects::RandomValue() <= tickets.dropChance)
          SpawnTicket(game, tickets.currency, plant->position().value);
      }
    }
  }
  // Must come after the event loop, so that every event sees the same plants, and must not be
  // skipped, or the same plants would be tried again on the next run.
  plants_->ClearCollectedEntities();
}
