/*
 * Pays out rewards claimed on a dungeon event's track. A request arrives as a
 * ClaimDungeonEventReward component on the event entity; Execute hands it to Claim and then takes
 * it off. Claim makes every check before it spends, then runs the reward scripts, shows the result
 * and records the claim.
 */
#include "game/combat/dungeon_event/ClaimDungeonEventRewardSystem.h"

#include <string>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "game/combat/dungeon_event/DungeonEventExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"

ClaimDungeonEventRewardSystem::ClaimDungeonEventRewardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ClaimDungeonEventReward())), meta_(contexts.meta()) {}

void ClaimDungeonEventRewardSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* event : entities) {
    if (!event->isEnabled() || !event->hasClaimDungeonEventReward()) continue;
    // A copy, because the scripts that Claim runs may change the event entity.
    const ClaimDungeonEventRewardComponent request = event->claimDungeonEventReward();
    Claim(*event, request.index, request.isPaid);
    // Removed whether or not Claim paid, so a refused request is not kept. The entity is checked
    // again since scripts have run.
    if (event->isEnabled() && event->hasClaimDungeonEventReward()) event->RemoveClaimDungeonEventReward();
  }
}

void ClaimDungeonEventRewardSystem::Claim(MetaEntity& event, int32_t requirement, bool paid) {
  const DungeonEventConfigComponent_LevelData* level = DungeonEventExtensions::GetLevel(event, requirement);
  if (level == nullptr || !event.hasDungeonEventProgression()) return;
  const DungeonEventProgressionComponent& progression = event.dungeonEventProgression();
  // First is the free reward, second the paid one; a requirement without a record counts as
  // neither claimed.
  std::pair<bool, bool> claimed{false, false};
  if (const auto found = progression.claimedRewards.find(requirement); found != progression.claimedRewards.end())
    claimed = found->second;
  // The views offer only what may be claimed; a stale or repeated tap must not pay twice.
  if (progression.passedLevels < requirement || (paid ? claimed.second : claimed.first)) return;
  if (paid) {
    // The last check that can refuse. From the spending on, nothing returns early, so a player who
    // paid gets the scripts run and the claim recorded.
    if (!CurrencyExtensions::CanAfford(meta_, level->paidCurrency, level->paidCost)) return;
    CurrencyExtensions::SpendCurrency(meta_, level->paidCurrency, level->paidCost,
                                      CurrencyEventData{"dungeon_event", std::to_string(requirement)});
  }
  const std::string id = event.uniqueId().id;
  // The seed is the one Preview uses for the same reward; only the sandbox flag differs.
  FunctionData record = DungeonEventExtensions::MakeRecord(event, paid, requirement, false);
  DungeonEventExtensions::RunScripts(paid ? level->paidRewards : level->freeRewards, record, id);
  (paid ? claimed.second : claimed.first) = true;
  // Read afresh instead of through `progression`, since the scripts may have replaced the
  // component. Only this requirement's flags are overwritten, so other changes they made to the
  // records are kept.
  OrderedMap<int32_t, std::pair<bool, bool>> records = event.dungeonEventProgression().claimedRewards;
  records[requirement] = claimed;
  const int32_t passed = event.dungeonEventProgression().passedLevels;

  const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  DungeonEventExtensions::ShowRewards(rewards, config != nullptr && config->hasInfo() ? config->info().name : "");
  event.ReplaceDungeonEventProgression(passed, std::move(records));
}
