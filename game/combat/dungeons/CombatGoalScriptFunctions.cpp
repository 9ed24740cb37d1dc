/*
 * Marks combat goals from level scripts and settles a dungeon run once it ends. On a win,
 * CombatWorldCompletedVSF::Execute calls in the drops, pays through PayRewards and flags the
 * enemies as destroyed; win or loss, it then records the return and queues a wait with the result
 * popup behind it. Claimed rewards and the return are handed on as components of new meta
 * entities, not as return values. The rewards are looked up by the level of the loaded world, so
 * the run has to be settled while that world is still there.
 */
#include "game/combat/dungeons/CombatGoalScriptFunctions.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/InputBlockActions.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/services/GameServices.h"
#include "framework/utils/OrderedMap.h"
#include "game/combat/dungeons/DungeonExtensions.h"
#include "game/combat/dungeons/WaitForCollectiblesAction.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/system/UIManager.h"

void CombatWorldGoalVSF::CreateGoal(FunctionData& data, GameEntity* entity) const {
  // A sandbox run or a call without an entity creates no goal.
  if (data.isSandbox || entity == nullptr) return;
  entity->ReplaceCombatWorldGoal(playerAlive.GetValue(&data));
}

void CombatWorldGoalVSF::DescribeFields(ScriptFields& fields) { fields.Add("playerAlive", playerAlive); }

namespace {

// While the dungeon event runs and has stages left, a win also earns a ticket.
bool EarnsEventTicket(MetaContext& meta) {
  if (!DungeonExtensions::IsDungeonEventStarted(meta)) return false;
  MetaEntity* event = meta.GetGroup(MetaMatcher::DungeonEventProgression()).GetSingleEntity<MetaEntity>();
  if (event == nullptr || !event->hasUniqueId()) return false;
  const ConfigEntity* config = ConfigManager::GetConfig(event->uniqueId().id);
  if (config == nullptr || !config->hasDungeonEventConfig() || config->dungeonEventConfig().levels.empty())
    return false;
  int32_t lastRequirement = 0;
  // The loop keeps the key it meets last, so it relies on the requirements coming in ascending
  // order. With keys 3, 6 and 10 it ends at 10: a player with 9 passed levels still earns a
  // ticket, one with 10 does not.
  for (const auto& [requirement, level] : config->dungeonEventConfig().levels) lastRequirement = requirement;
  return event->dungeonEventProgression().passedLevels < lastRequirement;
}

void PayRewards(Contexts& contexts, int32_t level) {
  ConfigEntity* config = DungeonExtensions::GetDungeonConfig(contexts.config(), level);
  // Without a configuration nothing is paid, the event ticket included, and no claimed-rewards
  // entity is created.
  if (config == nullptr) return;
  FunctionData record;
  record.source = CombatWorldCompletedVSF::kRewardSource;
  for (const auto& script : config->dungeonConfig().rewardList)
    if (script != nullptr) script->Execute(&record);
  if (EarnsEventTicket(contexts.meta())) {
    // AddCurrency raises the balance, while the entry in the record makes the ticket part of the
    // reward data. Both steps are needed, and the second has to precede GetRewardData, which reads
    // the record.
    CurrencyExtensions::AddCurrency(contexts.meta(), CombatWorldCompletedVSF::kTicket, 1);
    record.GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kCurrencies)[CombatWorldCompletedVSF::kTicket] +=
        1;
  }
  RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
  // The counters hold the level's currencies back until the result is claimed,
  // so the dungeon's gold does not rise before the result shows what it pays.
  if (UIManager::GetInstance() != nullptr) FlyingObjectHelper::CreateFlyingObjects(rewards.currencies);
  // The move hands the rewards over to the entity, so the flying objects have to be created from
  // them before this.
  contexts.meta().CreateEntity()->AddClaimedIslandLevelRewards(std::move(rewards));
}

}  // namespace

ScriptValue CombatWorldCompletedVSF::Execute(FunctionData* data) const {
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = contexts.game();
  MetaContext& meta = contexts.meta();
  const bool victory = won.GetValue(data);
  if (victory) {
    if (GameEntity* hero = game.heroEntity()) {
      std::vector<GameEntity*> drops;
      // Drops already being collected are left out. The matches are copied into a vector first
      // because marking a drop takes it out of this very group.
      game.GetGroup(GameMatcher::AllOf(GameMatcher::Collectible()).NoneOf(GameMatcher::CollectCollectible()))
          .GetEntities(drops);
      for (GameEntity* drop : drops)
        drop->AddCollectCollectible(entities::EntityHandle<GameEntity>(hero), hero->creationIndex(), -1);
    }
    PayRewards(contexts, DungeonExtensions::GetCurrentLevel(game));
    std::vector<GameEntity*> enemies;
    for (GameEntity* enemy : game.GetGroup(GameMatcher::Enemy()).GetEntities(enemies)) enemy->isDestroyed(true);
  }
  // Without a level session the run counts as having had no revives.
  const int32_t revives = game.hasLevelSession() ? game.levelSession().metrics.revive : 0;
  meta.CreateEntity()->AddBackFromDungeon(!victory, revives);
  ActionQueueService* actions = LevelRecord::TryService(&GameServices::ActionQueue);
  if (actions != nullptr) {
    // The queue keeps this order: input is blocked while the drops come in and released again
    // before the popup, which is pushed last.
    ActionQueue& queue = actions->DefaultQueue();
    queue.Push(std::make_unique<BlockInputAction>());
    queue.Push(std::make_unique<WaitForCollectiblesAction>(kResultDelay));
    queue.Push(std::make_unique<UnblockInputAction>());
  }
  if (victory) {
    // A missing progression counts as level 1, so a first win stores 2; with 7 stored, a win
    // stores 8. The popup is pushed only after this step.
    const int32_t current = meta.hasDungeonProgression() ? meta.dungeonProgression().currentLevel : 1;
    if (meta.hasDungeonProgression())
      meta.ReplaceDungeonProgression(current + 1);
    else
      meta.SetDungeonProgression(current + 1);
  }
  // By id: the result popups' properties belong to the screens.
  if (actions != nullptr)
    actions->DefaultQueue().Push(
        std::make_unique<ShowPopupAction>(victory ? kCompletedPopup : kFailedPopup, false, false));
  return {};
}

void CombatWorldCompletedVSF::DescribeFields(ScriptFields& fields) { fields.Add("won", won); }
