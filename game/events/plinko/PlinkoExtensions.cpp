/*
 * Holds the rules of a plinko session: what a stage pays, what the next purchase costs, which
 * event and seed apply, and how the board is built. Configuration and session are read from the
 * shared contexts at each call, so nothing is cached here. A stage's rewards depend only on its
 * index, the session seed and the configured pool, which lets a preview and the later grant draw
 * the same scripts. Stage pools can be checked once all records are loaded, and the board builder
 * validates its template before making any spawner or sink.
 */
#include "game/events/plinko/PlinkoExtensions.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/views/IViewService.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/TextHash.h"
#include "game/events/plinko/PlinkoViews.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"

namespace PlinkoExtensions {

namespace {

const PlinkoConfigComponent* Config() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasPlinkoConfig() ? &config.plinkoConfig() : nullptr;
}

// The purchases made so far index the list, and the last price repeats. With costs {10, 20, 30}, 0
// purchases give 10, 1 gives 20 and 7 give 30. An empty list gives 0 and must be caught first,
// since its upper bound would be -1.
int32_t Clamped(const std::vector<int32_t>& costs, int32_t purchases) {
  if (costs.empty()) return 0;
  return costs[static_cast<size_t>(std::clamp<int32_t>(purchases, 0, static_cast<int32_t>(costs.size()) - 1))];
}

const PlinkoMiniGameComponent* Session() {
  const GameContext& game = Contexts::sharedInstance().game();
  return game.hasPlinkoMiniGame() ? &game.plinkoMiniGame() : nullptr;
}

}  // namespace

std::vector<std::shared_ptr<AbstractVelkScriptFunction>> GetRewards(int32_t stage, int32_t seed) {
  std::vector<std::shared_ptr<AbstractVelkScriptFunction>> drawn;
  const PlinkoConfigComponent* config = Config();
  if (config == nullptr || stage < 0 || stage >= static_cast<int32_t>(config->progression.size())) return drawn;
  const PlinkoConfigComponent::Data& entry = config->progression[static_cast<size_t>(stage)];
  ConfigEntity* pool = ConfigManager::GetConfig(entry.poolId);
  if (pool == nullptr || !pool->hasPlinkoRewardConfig()) return drawn;
  // This is a copy because the draw erases from it; the configured pool has to stay whole for the
  // next draw. The scripts themselves are shared, not cloned.
  std::vector<std::shared_ptr<AbstractVelkScriptFunction>> working = pool->plinkoRewardConfig().rewardPool;
  engine::Random& random = engine::Current().random();
  // The generator is the engine's own, shared with other users. Without saving and restoring its
  // state, each preview would restart their random sequence.
  const engine::Random::State saved = random.GetState();
  // Adding as unsigned lets the sum wrap without undefined behaviour. Stage 2 with seed -5 gives
  // 4294967293, the same bits as -3.
  random.InitState(static_cast<uint32_t>(stage) + static_cast<uint32_t>(seed));
  // A pool smaller than its count is refused at load; capped here all the same.
  const int32_t count = std::min<int32_t>(entry.rewardCount, static_cast<int32_t>(working.size()));
  // Erasing each pick keeps a pool position from being drawn twice. From {A, B, C} with a count of
  // 2, index 1 takes B, and the second draw chooses between A and C. A negative count draws
  // nothing.
  for (int32_t i = 0; i < count; ++i) {
    const int32_t at = random.Range(0, static_cast<int32_t>(working.size()));
    drawn.push_back(working[static_cast<size_t>(at)]);
    working.erase(working.begin() + at);
  }
  random.SetState(saved);
  return drawn;
}

void RunRewards(int32_t stage, int32_t seed, bool sandbox, RewardHelper::RewardData& into) {
  FunctionData record;
  record.source = kCurrencySource;
  record.isSandbox = sandbox;
  // Wraps exactly as the sum in GetRewards does, so both use the same seed for a stage.
  record.seed = static_cast<int32_t>(static_cast<uint32_t>(stage) + static_cast<uint32_t>(seed));
  // All scripts of the stage run on one record, so what they leave there adds up before it is read
  // out once below.
  for (const auto& script : GetRewards(stage, seed))
    if (script != nullptr) script->Execute(&record);
  RewardHelper::GetRewardData(&record, into);
}

void CheckStagePools(ConfigContext& config) {
  ConfigEntity* entity = config.plinkoConfigEntity();
  if (entity == nullptr) return;
  // The name is only for the error text, so a record without an id still gets a readable message.
  const std::string record = entity->hasUniqueId() ? entity->uniqueId().id : std::string("the plinko configuration");
  const std::vector<PlinkoConfigComponent::Data>& stages = entity->plinkoConfig().progression;
  for (size_t i = 0; i < stages.size(); ++i) {
    const PlinkoConfigComponent::Data& stage = stages[i];
    const std::string where = record + ", stage " + std::to_string(i) + ": ";
    // An empty pool id is not looked up at all; it fails below with the same error as an unknown
    // one.
    ConfigEntity* pool = stage.poolId.empty() ? nullptr : ConfigManager::GetConfig(stage.poolId);
    if (pool == nullptr || !pool->hasPlinkoRewardConfig())
      throw std::runtime_error(where + "no reward pool \"" + stage.poolId + "\"");
    const size_t held = pool->plinkoRewardConfig().rewardPool.size();
    // The sign is tested before the cast, because a negative count would turn into a huge size_t.
    // A count of 3 against a pool of 2 throws, while 2 against 2 passes.
    if (stage.rewardCount > 0 && static_cast<size_t>(stage.rewardCount) > held)
      throw std::runtime_error(where + "rewardCount " + std::to_string(stage.rewardCount) + " but the pool \"" +
                               stage.poolId + "\" holds " + std::to_string(held));
  }
}

int32_t GetExtraBallCost() {
  const PlinkoConfigComponent* config = Config();
  const PlinkoMiniGameComponent* session = Session();
  if (config == nullptr) return 0;
  // With no session the purchases count as 0, so the first price in the list is returned.
  return Clamped(config->extraBallCost, session != nullptr ? session->sessionData.extraBallPurchase : 0);
}

int32_t GetUndoCost() {
  const PlinkoConfigComponent* config = Config();
  const PlinkoMiniGameComponent* session = Session();
  if (config == nullptr) return 0;
  return Clamped(config->undoCost, session != nullptr ? session->sessionData.undoPurchase : 0);
}

int32_t SessionSeed(const MetaEntity& event) {
  std::string id;
  if (event.hasInGameEventMetrics() && event.inGameEventMetrics().data.eventUniqueId)
    id = *event.inGameEventMetrics().data.eventUniqueId;
  // An event no rotation made has no instance id: its own id stands in.
  if (id.empty() && event.hasUniqueId()) id = event.uniqueId().id;
  // As a hash of the id, not a random number, the seed is the same when this instance is entered
  // again, and so are its stage draws.
  return TextHash::Seed(id);
}

MetaEntity* FindEvent(Contexts& contexts) {
  std::vector<MetaEntity*> events;
  contexts.meta().GetGroup(MetaMatcher::PlinkoEvent()).GetEntities(events);
  if (events.empty()) return nullptr;
  if (events.size() > 1) Dbg::LogWarning("Several events are flagged as the plinko event; the first is entered.");
  return events.front();
}

int32_t CurrentSeed(Contexts& contexts) {
  return contexts.game().hasPlinkoMiniGame() ? contexts.game().plinkoMiniGame().sessionData.seed : 0;
}

bool BuildBoard(Contexts& contexts) {
  return BuildBoard(contexts, LevelRecord::TryService(&GameServices::View), kBoardPrefab);
}

bool BuildBoard(Contexts& contexts, IViewService* views, const std::string& prefab) {
  GameContext& game = contexts.game();
  GameEntity* board = game.CreateEntity();
  board->AddPosition(engine::Vec3{});
  board->AddPrefab(prefab);
  // The markers read below sit on the view's game object, so the view has to be made here, after
  // the prefab is set, and not left for later.
  if (views != nullptr) views->AddView(*board, game);
  board->isPlinkoBoard(true);
  // The board entity stays behind on this and the next failure. It is flagged already, so leaving
  // the state can find it and destroy it.
  if (!board->hasView() || !board->view().controller) return false;
  engine::GameObject& root = *board->view().controller->gameObject();
  const std::vector<PlinkoSinkPoint*> sinks = root.GetComponentsInChildren<PlinkoSinkPoint>(true);
  // Duplicates collapse in the set. Sinks numbered 0, 1, 2, 3, 3 count five but leave four
  // indices, so the board is refused. Landed balls find their sink by index, which must therefore
  // be unique.
  std::set<int32_t> indices;
  for (const PlinkoSinkPoint* sink : sinks) indices.insert(sink->index);
  if (sinks.size() != static_cast<size_t>(kSinkCount) || indices.size() != sinks.size()) {
    Dbg::LogError("The plinko board " + prefab + " needs five sinks of distinct indices, not " +
                  std::to_string(sinks.size()) + " with " + std::to_string(indices.size()) + " indices.");
    return false;
  }
  for (const PlinkoSpawnPoint* point : root.GetComponentsInChildren<PlinkoSpawnPoint>(true)) {
    GameEntity* spawner = game.CreateEntity();
    spawner->AddPosition(point->gameObject()->position());
    spawner->isPlinkoSpawner(true);
    spawner->AddPrefab(kSpawnerPrefab);
    // A tap on this entity is what launches a ball.
    spawner->isTappable(true);
    ConfigManager::AddUniqueId(*spawner);
  }
  for (const PlinkoSinkPoint* point : sinks) {
    GameEntity* sink = game.CreateEntity();
    sink->AddPosition(point->gameObject()->position());
    sink->AddPrefab(kSinkPrefab);
    sink->AddPlinkoSink(point->index);
    // A placeholder until the shuffle, which reacts to new sinks, deals the real values.
    sink->AddPlinkoSinkMultiplier(0);
    ConfigManager::AddUniqueId(*sink);
  }
  return true;
}

}  // namespace PlinkoExtensions
