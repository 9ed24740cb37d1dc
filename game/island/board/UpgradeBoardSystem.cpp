/*
 * Serves each UpgradeBoard request by running the current world's board function and writing its
 * row to two places: the size to the main board and the plant limit to the hero's stats. Replacing
 * the components is what tells listeners, such as the sea view, about the change. The board and
 * the hero are handled independently, so a missing one does not stop the other.
 */
#include "game/island/board/UpgradeBoardSystem.h"

#include <utility>

#include "core/config/ConfigManager.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "game/island/board/BoardExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/world/level/level.ecs.h"

UpgradeBoardSystem::UpgradeBoardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::UpgradeBoard())), contexts_(contexts) {}

// Everything collected passes, because a request has to reach the Destroy call even when it
// changes nothing.
bool UpgradeBoardSystem::Filter(GameEntity&) { return true; }

void UpgradeBoardSystem::Execute(std::span<GameEntity* const> entities) {
  GameContext& game = contexts_.game();
  MetaContext& meta = contexts_.meta();
  for (GameEntity* request : entities) {
    // A meta context without a player level counts as not maxed.
    const bool maxed = meta.hasPlayerLevel() && PlayerLevelExtensions::IsLevelMaxed();
    if (!maxed && game.hasWorld()) {
      ConfigEntity* world = ConfigManager::GetConfig(game.world().id);
      if (world != nullptr && world->hasWorldConfig() && world->worldConfig().boardFunc) {
        const auto row = world->worldConfig().boardFunc->Execute(nullptr).As<BoardLevelData>();
        if (GameEntity* board = game.mainBoardEntity())
          board->ReplaceBoard(row.size, BoardExtensions::GetSeaDistance(meta));
        if (MetaEntity* hero = meta.heroStatsEntity(); hero != nullptr && hero->hasUnitStats()) {
          // This edits the stats in place; replacing them below with a copy of their own
          // dictionary is what announces the new limit.
          UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::BOARD_LIMIT, row.limit);
          auto dict = hero->unitStats().dict;
          hero->ReplaceUnitStats(std::move(dict));
        }
        // Sent once a row has been read, even if there was no board or hero to apply it to.
        TutorialEvents::FarmUpgraded.SendEvent();
      }
    }
    request->Destroy();
  }
}
