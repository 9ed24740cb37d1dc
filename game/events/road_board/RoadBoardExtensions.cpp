/*
 * Works out road board tile rewards and changes the state of a run: collecting tiles, getting past
 * a skelly, resetting and giving up. A reward is not stored as a function but as pool, level,
 * index and seed, from which the same function is looked up again when the run is previewed or
 * paid. The board component holds the run's rewards and session data, while the hero and tile
 * entities hold position, level and skipped flags. The pick depends on the tile's level, so to
 * record the reward of the level just played, AddTileRewardToRun has to come before CollectTile.
 */
#include "game/events/road_board/RoadBoardExtensions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "save/SaveService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace RoadBoardExtensions {

namespace {

// Gives a list with at least one entry, or null for an empty id, an unknown config, a config
// without pools or a level with no rewards. The pointer leads into the config's own data, so use
// it at once and do not keep it.
const std::vector<std::shared_ptr<AbstractVelkScriptFunction>>* PoolList(const std::string& poolId, int32_t level) {
  if (poolId.empty()) return nullptr;
  ConfigEntity* pool = ConfigManager::GetConfig(poolId);
  if (pool == nullptr || !pool->hasRoadBoardRewardPool()) return nullptr;
  const auto& pools = pool->roadBoardRewardPool().rewardPools;
  auto it = pools.find(level);
  if (it == pools.end() || it->second.empty()) return nullptr;
  return &it->second;
}

}  // namespace

// Seeds the generator with the tile's seed plus its level, so asking again gives the same reward
// while the tile and pool stay unchanged. Seed 100 at level 2 becomes 102; 2147483647 at level 1
// wraps to -2147483648. On failure the pool id is empty and the index -1.
TileRewardInfo GetTileRewardInfo(GameEntity& tile) {
  const TileRewardInfo none{"", -1, -1, -1};
  if (!tile.hasRoadBoardTile() || !tile.hasRoadBoardTileInfo()) return none;
  const std::string& poolId = tile.roadBoardTileInfo().rewardPool;
  const RoadBoardTileComponent& data = tile.roadBoardTile();
  const auto* list = PoolList(poolId, data.level);
  if (list == nullptr) return none;
  // Wrapping: a stored seed may sit anywhere in int32.
  const auto seed = static_cast<int32_t>(static_cast<uint32_t>(data.rewardSeed) + static_cast<uint32_t>(data.level));
  engine::Random& random = engine::Engine::Current().random();
  // The engine's generator is shared, so its state is put back after the one draw. Otherwise
  // looking at a tile would make unrelated draws that follow predictable.
  const engine::Random::State saved = random.GetState();
  random.InitState(static_cast<uint32_t>(seed));
  const int32_t index = random.Range(0, static_cast<int32_t>(list->size()));
  random.SetState(saved);
  return {poolId, data.level, index, seed};
}

std::pair<std::shared_ptr<AbstractVelkScriptFunction>, int32_t> GetTileReward(const TileRewardInfo& info) {
  const auto& [poolId, level, index, seed] = info;
  const auto* list = PoolList(poolId, level);
  // The index may come from a recorded run, so it is checked against the list as it is now.
  if (list == nullptr || index < 0 || index >= static_cast<int32_t>(list->size())) return {nullptr, -1};
  return {(*list)[static_cast<size_t>(index)], seed};
}

std::pair<std::shared_ptr<AbstractVelkScriptFunction>, int32_t> GetTileReward(GameEntity& tile) {
  return GetTileReward(GetTileRewardInfo(tile));
}

// Runs the recorded rewards on a sandbox record and reads the result from it. With no board the
// record stays empty.
RewardHelper::RewardData GetCurrentRewards(Contexts& contexts) {
  GameContext& game = contexts.game();
  FunctionData record;
  record.isSandbox = true;
  record.source = kSource;
  if (game.hasRoadBoard()) RunRewards(game.roadBoard().currentRunRewards, record);
  return RewardHelper::GetRewardData(&record);
}

void RunRewards(const std::vector<RoadBoardComponent_RewardData>& rewards, FunctionData& record) {
  for (const RoadBoardComponent_RewardData& entry : rewards) {
    auto [function, seed] = GetTileReward(TileRewardInfo{entry.poolId, entry.level, entry.rewardIndex, entry.seed});
    // An entry whose pool or index no longer resolves is skipped, and the rest still run.
    if (!function) continue;
    // Set anew for each entry, because all of them share one record and each needs the seed it was
    // picked with.
    record.seed = entry.seed;
    function->Execute(&record);
  }
}

RewardHelper::RewardData GetCurrentRewards() { return GetCurrentRewards(Contexts::sharedInstance()); }

// The price follows the session's run count and stays at the last entry once the list runs out.
// With costs 5, 10, 20, run count 0 costs 5, 2 costs 20 and 7 also costs 20. Without config or
// costs it is 0.
double GetSkellyCost(Contexts& contexts) {
  ConfigContext& config = contexts.config();
  if (!config.hasRoadBoardConfig()) return 0;
  const std::vector<double>& costs = config.roadBoardConfig().enemyEncounterContinueCost;
  if (costs.empty()) return 0;
  GameContext& game = contexts.game();
  const int32_t runs = game.hasRoadBoard() ? game.roadBoard().sessionData.runCount : 0;
  return costs[static_cast<size_t>(std::clamp<int32_t>(runs, 0, static_cast<int32_t>(costs.size()) - 1))];
}

double GetSkellyCost() { return GetSkellyCost(Contexts::sharedInstance()); }

void AddTileRewardToRun(Contexts& contexts, GameEntity& tile) {
  GameContext& game = contexts.game();
  if (!game.hasRoadBoard()) return;
  const auto [poolId, level, index, seed] = GetTileRewardInfo(tile);
  if (poolId.empty()) return;
  // Copied, extended and put back through Replace, with the session data carried over.
  std::vector<RoadBoardComponent::RewardData> rewards = game.roadBoard().currentRunRewards;
  rewards.push_back({poolId, level, index, seed});
  const RoadBoardComponent::SessionData session = game.roadBoard().sessionData;
  game.ReplaceRoadBoard(std::move(rewards), session);
}

void CollectTile(Contexts& contexts, GameEntity& tile) {
  ConfigContext& config = contexts.config();
  const int32_t maxLevel = config.hasRoadBoardConfig() ? config.roadBoardConfig().maxTileLevel : 0;
  // A copy, since the component it comes from is replaced in the next statement.
  const RoadBoardTileComponent data = tile.roadBoardTile();
  // Raises the level by one up to the maximum, but never lowers it: with a maximum of 3, level 2
  // becomes 3, 3 stays 3, and 5 stays 5.
  tile.ReplaceRoadBoardTile(data.index, data.rewardSeed, std::min(data.level + 1, std::max(maxLevel, data.level)),
                            true);
}

// Drops the run's rewards but keeps the session data, so the run count behind GetSkellyCost
// survives. The hero goes back to the start tile, if there is one.
void ResetRun(Contexts& contexts) {
  GameContext& game = contexts.game();
  if (game.hasRoadBoard()) game.ReplaceRoadBoard({}, game.roadBoard().sessionData);
  GameEntity* hero = game.roadBoardHeroEntity();
  if (hero == nullptr) return;
  hero->ReplaceRoadBoardReachedStart(0, 0, false, true);
  if (GameEntity* start = game.roadBoardStartTileEntity()) {
    if (start->hasPosition()) hero->ReplacePosition(start->position().value);
    hero->ReplaceRoadBoardHero(start->roadBoardTile().index);
  }
}

bool SkipSkelly(Contexts& contexts) {
  const double cost = GetSkellyCost(contexts);
  // Comes before the spend, so no diamonds are taken when there is no hero to let past.
  if (contexts.game().roadBoardHeroEntity() == nullptr) return false;
  // Checked again here: the diamonds may have gone while the confirmation
  // was open, and a spend does not refuse by itself.
  if (!CurrencyExtensions::CanAfford(contexts.meta(), "diamond", cost) ||
      !CurrencyExtensions::SpendCurrency(contexts.meta(), "diamond", cost, CurrencyEventData{kSource, "skip_skelly"}))
    return false;
  return MarkSkellySkipped(contexts);
}

// The unpaid half of SkipSkelly: it flags the tile under the hero and saves with a flush. It fails
// only when there is no hero.
bool MarkSkellySkipped(Contexts& contexts) {
  GameContext& game = contexts.game();
  GameEntity* hero = game.roadBoardHeroEntity();
  if (hero == nullptr) return false;
  if (GameEntity* tile = ContextsExtensions::GetEntityWithRoadBoardTile(game, hero->roadBoardHero().currentTileIndex))
    tile->isRoadBoardSkellySkipped(true);
  Save(true);
  return true;
}

bool IsOnUnpaidSkelly(Contexts& contexts) {
  GameContext& game = contexts.game();
  const GameEntity* hero = game.roadBoardHeroEntity();
  if (hero == nullptr) return false;
  const GameEntity* tile = ContextsExtensions::GetEntityWithRoadBoardTile(game, hero->roadBoardHero().currentTileIndex);
  // The flag set by MarkSkellySkipped is what turns this false while the hero stays on the tile.
  return tile != nullptr && tile->hasRoadBoardTileInfo() && tile->roadBoardTileInfo().isSkelly &&
         !tile->isRoadBoardSkellySkipped();
}

void GiveUp(Contexts& contexts) {
  GameContext& game = contexts.game();
  // Held at 0 in case the clock reads earlier than the stored enter date.
  const double seconds = game.hasRoadBoard()
                             ? std::max(0.0, LevelRecord::UtcNow().SecondsSince(game.roadBoard().sessionData.enterDate))
                             : 0;
  ResetRun(contexts);
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendDiceEventEvent("give_up", std::nullopt, seconds);
}

void Save(bool flush) {
  if (SaveService* save = LevelRecord::TryService(&GameServices::Save)) save->SaveRoadBoard(flush);
}

}  // namespace RoadBoardExtensions
