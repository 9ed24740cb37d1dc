/*
 * Runs the treasure mine on one component of the meta context. CreateRun starts at floor 0 without
 * content, and MoveToNextFloor then goes down a floor at a time and generates what it holds.
 * Chests taken on the way are stored as pool, id and seed and pay nothing yet: GetCurrentRewards
 * previews them by running their scripts in a sandbox, and EndRun runs the same scripts for real
 * or drops them, then removes the run. Most steps change the component in place, and
 * UpdateTreasureMine is what announces such a change.
 */
#include "game/events/treasure_mine/TreasureMineExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptSeedScope.h"
#include "framework/services/GameServices.h"
#include "framework/utils/DictionaryExtensions.h"
#include "framework/utils/RndUtil.h"
#include "framework/utils/TextHash.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/rewards/RewardViewModel.h"

namespace TreasureMineExtensions {

namespace {

// Every reward id of the pool, in the pool's order.
void FillBuffer(std::vector<std::string>& buffer, const std::string& rarity) {
  buffer.clear();
  const TreasureMineRewardPoolConfig* pool = Pool(rarity);
  if (pool == nullptr) throw std::out_of_range("Treasure mine: no reward pool \"" + rarity + "\"");
  for (const auto& [id, script] : pool->rewardPool) buffer.push_back(id);
}

// Works on what FillBuffer put in the buffer and takes the chosen id out, so further draws from
// the same fill cannot repeat it. The check names the pool that ran short.
std::string PopId(std::vector<std::string>& buffer, const std::string& rarity) {
  if (buffer.empty()) throw std::out_of_range("Treasure mine: reward pool \"" + rarity + "\" has too few rewards");
  return RndUtil::RandomPop(buffer);
}

}  // namespace

const TreasureMineConfigComponent* Config() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasTreasureMineConfig() ? &config.treasureMineConfig() : nullptr;
}

const TreasureMineRewardPoolConfig* Pool(const std::string& rarity) {
  ConfigEntity* entity =
      ContextsExtensions::GetEntityWithTreasureMineRewardPoolConfig(Contexts::sharedInstance().config(), rarity);
  return entity != nullptr ? &entity->treasureMineRewardPoolConfig() : nullptr;
}

// Weights take precedence over predefined pools. A floor with neither still gets its prefab and
// cost, but no chests and an empty rarity.
TreasureMineFloorData GetFloor(int32_t floor, int32_t finalRewardSeed, bool noEnemy) {
  const TreasureMineConfigComponent* config = Config();
  if (config == nullptr || !config->floors.contains(floor))
    throw std::out_of_range("Treasure mine: no floor " + std::to_string(floor));
  const TreasureMineConfigComponent_FloorData& fd = config->floors.at(floor);
  // Shared so a floor change does not allocate anew.
  static std::vector<std::string> rewardBuffer;
  TreasureMineFloorData result;
  result.enemy = !noEnemy && fd.canHaveEnemy;
  if (!fd.rewardPoolWeights.empty()) {
    result.rarity = DictionaryExtensions::GetWeightedRandom(fd.rewardPoolWeights);
    FillBuffer(rewardBuffer, result.rarity);
    // All chests come from a single fill of one pool. A pool of three ids is therefore enough
    // beside a skeleton, but throws on a floor without one.
    const int chests = result.enemy ? 3 : 4;
    for (int i = 0; i < chests; ++i) result.rewardIds.emplace_back(result.rarity, PopId(rewardBuffer, result.rarity));
  } else if (!fd.predefinedRewardPools.empty()) {
    // Has to live until the loop is done: the draws follow the seed for as long as this object
    // exists.
    const ScriptSeedScope seeded(finalRewardSeed);
    for (const std::string& rarity : fd.predefinedRewardPools) {
      FillBuffer(rewardBuffer, rarity);
      // The buffer is filled afresh for each pool, so ids already on the floor are taken out by
      // hand. If one pool of x, y and z is listed twice and y is drawn first, the second draw is
      // between x and z.
      std::erase_if(rewardBuffer, [&](const std::string& id) {
        return std::ranges::any_of(result.rewardIds, [&](const auto& pair) { return pair.second == id; });
      });
      result.rewardIds.emplace_back(rarity, PopId(rewardBuffer, rarity));
    }
    // The floor as a whole goes by its first pool, while each chest keeps its own in rewardIds.
    result.rarity = fd.predefinedRewardPools.front();
  }
  result.prefab = fd.prefab;
  result.chestCost = fd.chestCost;
  result.isFinalFloor = floor == config->maxLevel;
  return result;
}

void UpdateTreasureMine(MetaContext& meta) {
  if (!meta.hasTreasureMine()) return;
  // A copy, because its parts are moved into the call; moving them out of the live component would
  // empty the very data being replaced.
  TreasureMineComponent mine = meta.treasureMine();
  meta.ReplaceTreasureMine(mine.finalRewardSeed, mine.currentFloor, std::move(mine.floorData), std::move(mine.rewards),
                           std::move(mine.currentRewardData), mine.enemyProtector, mine.enemyEncounterAmount,
                           mine.startDate);
}

int32_t FinalRewardSeed(const MetaEntity& event) {
  // Hashing text that belongs to the instance gives the same seed each time it is asked for, so
  // nothing has to be stored with the event.
  if (event.hasInGameEventMetrics() && event.inGameEventMetrics().data.eventUniqueId)
    return TextHash::Seed(*event.inGameEventMetrics().data.eventUniqueId);
  // An event outside a rotation has no run id: its id and start tell its
  // instances apart, so each has its own grand prize.
  std::string id = event.hasUniqueId() ? event.uniqueId().id : std::string();
  if (event.hasLiveInGameEvent()) id += "@" + event.liveInGameEvent().startDate.ToIsoString();
  return TextHash::Seed(id);
}

MetaEntity* GetEvent(MetaContext& meta) {
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, kEventId);
  if (event != nullptr && event->isTreasureMineEvent()) return event;
  // Another entity may carry the mine's flag under a different id, so the flag decides and the
  // fixed id is just tried first.
  return meta.GetGroup(MetaMatcher::TreasureMineEvent()).GetSingleEntity<MetaEntity>();
}

MetaEntity* CreateRun(MetaContext& meta, int32_t finalRewardSeed) {
  // There is no floor data until the first MoveToNextFloor, so code that reads it has to allow for
  // none.
  return meta.SetTreasureMine(finalRewardSeed, 0, std::nullopt, {}, {}, 0, 0, LevelRecord::UtcNow());
}

void MoveToNextFloor(MetaContext& meta) {
  if (!meta.hasTreasureMine()) return;
  meta.treasureMine().currentFloor += 1;
  UpdateTreasureMine(meta);
  // Taken after the replacement, so that the lines below write to the component now in place.
  TreasureMineComponent& mine = meta.treasureMine();
  // Stops at zero, so floors without protection do not count it below.
  if (mine.enemyProtector > 0) mine.enemyProtector -= 1;
  mine.floorData = GetFloor(mine.currentFloor, mine.finalRewardSeed, mine.enemyProtector > 0);
}

void AddReward(MetaContext& meta, const TreasureMineComponent_RewardData& reward) {
  if (!meta.hasTreasureMine()) return;
  TreasureMineComponent& mine = meta.treasureMine();
  // Filed under the floor it was taken on; the first chest of a floor creates its list.
  mine.rewards[mine.currentFloor].push_back(reward);
  UpdateTreasureMine(meta);
}

double GetContinueCost(int32_t encounterAmount) {
  const TreasureMineConfigComponent* config = Config();
  if (config == nullptr || config->enemyEncounterContinueCost.empty()) return 0;
  const auto last = static_cast<int32_t>(config->enemyEncounterContinueCost.size()) - 1;
  // With three prices, encounters 0, 1 and 2 pay them in turn and encounter 5 pays the third
  // again. The clamp also keeps a negative count inside the list.
  return config->enemyEncounterContinueCost[static_cast<size_t>(std::clamp(encounterAmount, 0, last))];
}

void Continue(MetaContext& meta) {
  if (!meta.hasTreasureMine()) return;
  meta.treasureMine().enemyEncounterAmount += 1;
  // The next floor takes one off before it is built, so exactly one is safe.
  meta.treasureMine().enemyProtector = 2;
}

// Floor 7 has 3 to go. Floor 10 gives 5, since it counts to the next room and not to itself.
int32_t RemainingFloorsForTreasureRoom(int32_t floor) { return kTreasureRoomEvery - (floor % kTreasureRoomEvery); }

float TrackPosition(int32_t floor, int32_t maxLevel) {
  const int32_t steps = maxLevel / kTreasureRoomEvery - 3;
  // Too shallow to divide by: the track stands at its start, then its end.
  if (steps <= 0) return floor <= kTreasureRoomEvery ? 1.f : 0.f;
  // The integer division moves the track once in five floors. With a maxLevel of 50 there are 7
  // steps: floors 1 to 10 stand at 1, floor 11 at 6/7, floor 26 at 3/7, and floors from 41 on at
  // 0.
  const float x = static_cast<float>((floor - 1) / kTreasureRoomEvery - 1) / static_cast<float>(steps);
  return x < 0 ? 1.f : 1.f - std::min(x, 1.f);
}

// The stored seed goes into the record for preview and grant alike, so a script that draws from it
// shows beforehand what it will pay. On false the record is untouched, and callers skip the chest.
bool RunReward(const TreasureMineComponent_RewardData& reward, bool sandbox, FunctionData& record) {
  const TreasureMineRewardPoolConfig* pool = Pool(reward.rarity);
  if (pool == nullptr || !pool->rewardPool.contains(reward.rewardId)) return false;
  const auto& script = pool->rewardPool.at(reward.rewardId);
  if (!script) return false;
  record.isSandbox = sandbox;
  record.seed = reward.seed;
  record.source = "treasure_mine";
  script->Execute(&record);
  return true;
}

RewardHelper::RewardData GetCurrentRewards(const TreasureMineComponent& mine) {
  RewardHelper::RewardData data;
  for (const auto& [floor, taken] : mine.rewards)
    for (const TreasureMineComponent_RewardData& reward : taken) {
      // A new record for each chest, as it holds one script's seed and results; the rewards add up
      // in data.
      FunctionData record;
      if (RunReward(reward, true, record)) RewardHelper::GetRewardData(&record, data);
    }
  return data;
}

void TakeFinalRewards(MetaContext& meta) {
  if (!meta.hasTreasureMine() || !meta.treasureMine().floorData) return;
  TreasureMineComponent& mine = meta.treasureMine();
  auto& taken = mine.rewards[mine.currentFloor];
  // Takes all chests of the floor at once, all with one seed. They go into the same list as the
  // other taken chests, so EndRun is what pays them.
  for (const auto& [rarity, id] : mine.floorData->rewardIds)
    taken.push_back(TreasureMineComponent_RewardData{rarity, id, mine.finalRewardSeed + 1});
}

OrderedMap<std::string, double> Totals(const RewardHelper::RewardData& rewards) {
  OrderedMap<std::string, double> totals;
  // Several entries under one id are added up: 50 and 30 give 80. An entry without data counts as
  // 0 but still lists its id.
  for (const auto& [id, entry] : rewards.allRewards) totals[id] += entry ? entry->amount : 0;
  return totals;
}

RunEnd EndRun(MetaContext& meta, bool grant, const std::string& type) {
  RunEnd end;
  if (!meta.hasTreasureMine()) return end;
  const TreasureMineComponent& mine = meta.treasureMine();
  if (grant)
    for (const auto& [floor, taken] : mine.rewards)
      for (const TreasureMineComponent_RewardData& reward : taken) {
        FunctionData record;
        if (RunReward(reward, false, record)) RewardHelper::GetRewardData(&record, end.rewards);
      }
  // Counted after the grant, so tickets just paid out by a chest can spare the offer. Four tickets
  // bring it, five do not.
  end.offerTickets = CurrencyExtensions::GetCurrency(meta, kTicket) < kTicketOfferBelow;
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler)) {
    std::optional<OrderedMap<std::string, double>> totals;
    // Without a grant the totals stay unset, which tells a forfeited run from a granted one that
    // paid nothing.
    if (grant) totals = Totals(end.rewards);
    analytics->SendTreasureMineEvent(type, totals, LevelRecord::UtcNow().SecondsSince(mine.startDate));
  }
  const TreasureMineConfigComponent* config = Config();
  end.isFinished = config != nullptr && mine.currentFloor == config->maxLevel;
  // Comes last because mine refers to the component on this entity, and the report and the floor
  // check above still read it.
  meta.treasureMineEntity()->Destroy();
  return end;
}

}  // namespace TreasureMineExtensions
