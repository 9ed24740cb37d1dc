/*
 * Runs the season pass over time with two systems. One starts a season's fund and later pays out
 * and destroys it; the other reacts to counted orders and exchanges them for bonuses on that same
 * entity. The bonuses it stores are what the final payout reads.
 */
#include <algorithm>

#include "ecs/Contexts.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/shop/season_pass/SeasonPassBonusSystem.h"
#include "game/shop/season_pass/SeasonPassExtensions.h"
#include "game/shop/season_pass/SeasonPassStatusSystem.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "platform/engine/Engine.h"

SeasonPassStatusSystem::SeasonPassStatusSystem(Contexts& contexts) : meta_(contexts.meta()) {}

void SeasonPassStatusSystem::Execute() {
  timer_ += engine::GetTime().deltaTime;
  if (timer_ < 1.0f) return;
  // Starts from zero and drops the excess: steps of 0.4 reach 1.2 and run on the third call, then
  // count anew.
  timer_ = 0;
  if (MetaEntity* pass = meta_.seasonPassEntity()) {
    if (pass->seasonPass().endDate < ShopExtensions::UtcNow()) {
      // The payout reads the level, stages and bonuses from the entity, so it has to come before
      // Destroy.
      SeasonPassExtensions::ClaimRewards(*pass);
      pass->Destroy();
    }
    // One pass at a time: the next season can start no earlier than the following check.
    return;
  }
  if (const ConfigEntity* season = SeasonPassExtensions::GetCurrentSeasonPass())
    FundExtensions::CreateFund(meta_, season->uniqueId().id);
}

SeasonPassBonusSystem::SeasonPassBonusSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::OrderFund())) {}

void SeasonPassBonusSystem::Execute(std::span<MetaEntity* const> passes) {
  for (MetaEntity* entity : passes) {
    const auto& stages = entity->fund().unlockedStages;
    // Until stage 1 is bought this system leaves the order count untouched, so what is in it by
    // then can still turn into bonuses.
    if (std::find(stages.begin(), stages.end(), 1) == stages.end()) continue;
    const ConfigEntity* config = FundExtensions::FundConfig(*entity);
    if (config == nullptr || !config->hasSeasonPassConfig()) continue;
    const SeasonPassConfigComponent& season = config->seasonPassConfig();
    const SeasonPassComponent pass = entity->seasonPass();
    if (pass.bonusCount >= season.maxBonus) continue;
    // With a requirement of 10, a maximum of 5, one bonus so far and 23 orders, the count goes 23,
    // 13, 3 and the bonuses reach 3. The 3 orders left count toward the next one. Once the maximum
    // is reached, the rest stays unspent.
    int32_t counted = entity->orderFund().currentOrderCount;
    int32_t bonuses = pass.bonusCount;
    // A requirement below 1 would never use up the count.
    while (season.bonusRequirement > 0 && counted >= season.bonusRequirement && bonuses < season.maxBonus) {
      counted -= season.bonusRequirement;
      ++bonuses;
    }
    entity->ReplaceSeasonPass(pass.endDate, bonuses, pass.claimedBonusCount);
    entity->orderFund().currentOrderCount = counted;
  }
}
