/*
 * Creates a pass entity from its configuration and works out from the stored dates how many daily
 * rewards it has earned. The running total is the last claimed index plus the whole days since the
 * last claim, computed from the clock on each call, so the claiming code must move index and date
 * together.
 */
#include "game/shop/island_pass/IslandPassExtensions.h"

#include <cmath>

#include "core/config/ConfigManager.h"
#include "framework/utils/CheckedCast.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/island_pass/island_pass.ecs.h"

namespace IslandPassExtensions {

namespace {

constexpr double kDay = 86'400;
constexpr double kHour = 3'600;

}  // namespace

MetaEntity* CreatePass(MetaContext& meta, const std::string& id) {
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(id, config) || !config->hasIslandPassConfig()) return nullptr;
  const DateTime now = ShopExtensions::UtcNow();
  MetaEntity* pass = meta.CreateEntity();
  pass->AddUniqueId(id);
  // Dating the last daily claim one day back makes the first daily reward due at once: one whole
  // day over a claimed index of 0 gives 1.
  pass->AddIslandPass(false, 0, now.AddSeconds(-kDay), now.AddSeconds(config->islandPassConfig().duration));
  if (config->islandPassConfig().adFree) pass->isAdFree(true);
  return pass;
}

int32_t GetCurrentDailyRewardIndex(const MetaEntity& pass) {
  if (!pass.hasIslandPass()) return 0;
  const IslandPassComponent& state = pass.islandPass();
  DateTime moment = ShopExtensions::UtcNow();
  // The hour keeps the expiry from completing an extra day. A 7-day pass never claimed spans 8
  // days less an hour here, which truncates to 7.
  if (moment > state.expireDate) moment = state.expireDate.AddSeconds(-kHour);
  const double days = std::trunc(moment.SecondsSince(state.lastDailyRewardDate) / kDay);
  return CheckedCast<int32_t>(state.lastClaimedDailyRewardIndex + days);
}

bool HasClaimableReward(const MetaEntity& pass) {
  if (!pass.hasIslandPass()) return false;
  // After a claim made well past expiry the computed index can drop below the claimed one, so the
  // test is "less than", not "different".
  return pass.islandPass().lastClaimedDailyRewardIndex < GetCurrentDailyRewardIndex(pass) ||
         !pass.islandPass().purchaseRewardClaimed;
}

void AnnouncePass(MetaEntity& pass) {
  // The copy keeps the arguments independent of the component being replaced.
  const IslandPassComponent copy = pass.islandPass();
  pass.ReplaceIslandPass(copy.purchaseRewardClaimed, copy.lastClaimedDailyRewardIndex, copy.lastDailyRewardDate,
                         copy.expireDate);
}

}  // namespace IslandPassExtensions
