/*
 * Pays out claimed pass rewards and retires passes that have run out. A claim flag on the pass
 * starts the first system, which grants what is due and raises the refresh flag; that flag starts
 * the second, which keeps, strips or destroys the pass. The claim system is added first so its
 * refresh request is already raised when the expiry check follows.
 */
#include "game/shop/island_pass/IslandPassSystems.h"

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/shop/island_pass/IslandPassExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/island_pass/island_pass.ecs.h"
#include "platform/entities/Group.h"
#include "ui/utils/UIHelper.h"

IslandPassSystems::IslandPassSystems(Contexts& contexts) {
  Add(std::make_unique<ClaimIslandPassRewardSystem>(contexts));
  Add(std::make_unique<ExpireIslandPassSystem>(contexts));
}

ClaimIslandPassRewardSystem::ClaimIslandPassRewardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ClaimIslandPassReward())) {}

void ClaimIslandPassRewardSystem::Execute(std::span<MetaEntity* const> passes) {
  for (MetaEntity* pass : passes) {
    ConfigEntity* config = nullptr;
    if (pass->hasIslandPass() && pass->hasUniqueId() && ConfigManager::TryGetConfig(pass->uniqueId().id, config) &&
        config->hasIslandPassConfig()) {
      const IslandPassConfigComponent& settings = config->islandPassConfig();
      IslandPassComponent& state = pass->islandPass();
      // One FunctionData serves every reward script of this pass, so the purchase reward and all
      // days gather in it for a single popup.
      FunctionData data;
      data.source = pass->uniqueId().id;
      if (!state.purchaseRewardClaimed) {
        if (settings.purchaseReward) settings.purchaseReward->Execute(&data);
        // Set even when no purchase reward is configured; otherwise HasClaimableReward would stay
        // true and an expired pass would never be destroyed.
        state.purchaseRewardClaimed = true;
      }
      const int32_t due = IslandPassExtensions::GetCurrentDailyRewardIndex(*pass);
      if (state.lastClaimedDailyRewardIndex < due) {
        // With index 2 claimed and 5 due, the script runs three times.
        for (int32_t day = state.lastClaimedDailyRewardIndex; day < due; ++day)
          if (settings.dailyReward) settings.dailyReward->Execute(&data);
        // The due index is this index plus the days since this date, so changing only one would
        // count days wrongly. The date becomes now, not the last full day: a claim after 30 hours
        // pays one reward and the next is due 24 hours later.
        state.lastClaimedDailyRewardIndex = due;
        state.lastDailyRewardDate = ShopExtensions::UtcNow();
      }
      if (RewardHelper::HasAnyReward(RewardHelper::GetRewardData(&data))) {
        IslandPassExtensions::AnnouncePass(*pass);
        UIHelper::ShowRewardPopup(std::string(), {&data});
      }
    }
    // Done even when nothing was paid or the configuration is missing, so each request ends in an
    // expiry check and the claim flag is free to be raised again.
    pass->isRefreshIslandPass(true);
    pass->isClaimIslandPassReward(false);
  }
}

ExpireIslandPassSystem::ExpireIslandPassSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::RefreshIslandPass())), meta_(contexts.meta()) {}

void ExpireIslandPassSystem::Initialize() {
  // The collector reports only changes, so passes already flagged at startup are handled here.
  // They are copied to a vector because Execute clears the flag, which alters the group being
  // read.
  std::vector<MetaEntity*> waiting;
  meta_.GetGroup(MetaMatcher::AllOf(MetaMatcher::RefreshIslandPass(), MetaMatcher::IslandPass()))
      .GetEntities<MetaEntity>(waiting);
  Execute(std::span<MetaEntity* const>(waiting));
}

void ExpireIslandPassSystem::Execute(std::span<MetaEntity* const> passes) {
  for (MetaEntity* pass : passes) {
    // An entity may have been destroyed since it was collected.
    if (!pass->isEnabled() || !pass->hasIslandPass()) continue;
    pass->isRefreshIslandPass(false);
    const bool due = IslandPassExtensions::HasClaimableReward(*pass);
    const bool expired = ShopExtensions::UtcNow() > pass->islandPass().expireDate;
    // An expired pass with rewards left survives until a claim raises the refresh flag again and
    // brings it back here with nothing due.
    if (expired && due)
      pass->isAdFree(false);
    else if (expired)
      pass->Destroy();
    else
      IslandPassExtensions::AnnouncePass(*pass);
  }
}
