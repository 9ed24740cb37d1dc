/*
 * Reads and changes a dungeon run whose state lives in the shared contexts; the functions here
 * keep none between calls. Pools and rooms come from the config component, progress from the hero
 * entity, and a missing one gives a null, empty, -1 or false result. Reward previews walk the
 * hero's collected entries and run each pool's scripts again with the stored seed. Changes to the
 * hero replace its whole component with copied values.
 */
#include "screens/popups/DarkestDungeonRun.h"

#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/core/gamestates/GameStateContextExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace DarkestDungeonRun {

const DarkestDungeonConfigComponent* Config() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasDarkestDungeonConfig() ? &config.darkestDungeonConfig() : nullptr;
}

const std::vector<Pool>& GetRewardPool(RewardType type) {
  // Static, so the returned reference stays valid after the call when there is no configuration or
  // the type matches no case.
  static const std::vector<Pool> kNone;
  const DarkestDungeonConfigComponent* config = Config();
  if (config == nullptr) return kNone;
  switch (type) {
    case RewardType::Normal: return config->normalRewards;
    case RewardType::Magical: return config->magicalRewards;
    case RewardType::Good: return config->goodRewards;
    case RewardType::Super: return config->superRewards;
  }
  return kNone;
}

const Pool* PoolAt(RewardType type, int32_t poolIndex) {
  const std::vector<Pool>& pools = GetRewardPool(type);
  // With three pools, index 2 gives the last one, while 3 and -1 both give null.
  if (poolIndex < 0 || static_cast<size_t>(poolIndex) >= pools.size()) return nullptr;
  return &pools[static_cast<size_t>(poolIndex)];
}

bool RunPool(RewardType type, int32_t poolIndex, int32_t seed, bool sandbox, FunctionData& record) {
  const Pool* pool = PoolAt(type, poolIndex);
  if (pool == nullptr) return false;
  // The scripts receive nothing but the record, so its fields must be filled in before the first
  // one runs.
  record.isSandbox = sandbox;
  record.seed = seed;
  record.source = kSource;
  // Scripts run in configured order on the same record. Null entries are skipped, and a pool
  // without scripts still counts as run.
  for (const auto& function : pool->rewardFunctions)
    if (function) function->Execute(&record);
  return true;
}

GameEntity* Hero() { return Contexts::sharedInstance().game().darkestDungeonHeroEntity(); }

RewardHelper::RewardData GetCurrentRewards() {
  RewardHelper::RewardData data;
  const GameEntity* hero = Hero();
  if (hero == nullptr) return data;
  for (const auto& entry : hero->darkestDungeonHero().collectedRewardIndices) {
    // Each entry gets a fresh record, so one pool's results do not carry over into the next; only
    // `data` is passed along through the loop.
    FunctionData record;
    if (RunPool(entry.poolType, entry.poolIndex, entry.seed, true, record)) RewardHelper::GetRewardData(&record, data);
  }
  return data;
}

int32_t GetRoomIndexById(const std::string& name) {
  const DarkestDungeonConfigComponent* config = Config();
  if (config == nullptr) return -1;
  for (size_t i = 0; i < config->rooms.size(); ++i)
    if (config->rooms[i].name == name) return static_cast<int32_t>(i);
  return -1;
}

std::optional<float> EnemyChanceOf(const DarkestDungeonConfigComponent_RoomData&) { return std::nullopt; }

void ReplaceHero(GameEntity& hero) {
  // A copy rather than a reference, so the arguments below do not point into the component being
  // replaced.
  const DarkestDungeonHeroComponent held = hero.darkestDungeonHero();
  hero.ReplaceDarkestDungeonHero(held.roomIndex, held.remainingTorch, held.collectedRewardIndices, held.enemyProtector,
                                 held.data);
}

bool UseTorch() {
  GameEntity* hero = Hero();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Both checks come before the spending, so a missing hero costs no torch.
  if (hero == nullptr || !CurrencyExtensions::CanAfford(meta, kTorch, 1)) return false;
  CurrencyExtensions::SpendCurrency(meta, kTorch, 1, CurrencyEventData{kSource, "replenish"});
  const DarkestDungeonHeroComponent held = hero->darkestDungeonHero();
  // Both values are set, not added to: a hero with 0.4 torch and 1 protected room ends with 1.0
  // and 2, not 1.4 and 3.
  hero->ReplaceDarkestDungeonHero(held.roomIndex, 1.f, held.collectedRewardIndices, kRefillProtector, held.data);
  return true;
}

void SendAnalytics(const std::string& type, const std::optional<OrderedMap<std::string, double>>& rewards,
                   int32_t room) {
  AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler);
  if (analytics == nullptr) return;
  // The rewards travel as a string in both cases: empty without totals, otherwise the totals
  // object dumped to text.
  Json rewardData = "";
  if (rewards) {
    Json totals = Json::object();
    for (const auto& [id, amount] : *rewards) totals[id] = amount;
    rewardData = totals.dump();
  }
  analytics->TrackEvent("darkest_dungeon_event", Json{{"type", type}, {"rewards", rewardData}, {"room_no", room}},
                        AnalyticsEventType::Standard);
}

void LeaveDungeon() {
  GameContext& game = Contexts::sharedInstance().game();
  if (GameStateContextExtensions::IsChangingGameState(game)) return;
  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(game, kSource);
  next->isLevelGameState(true);
  next->AddLoadWorld(LevelConstants::kMainWorld);
}

}  // namespace DarkestDungeonRun
