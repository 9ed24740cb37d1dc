/*
 * Moves funds through their life: a trigger creates one at level 0, the player level or completed
 * orders raise it, and a claim request pays one cell. The systems share no fields and meet only in
 * the components on the fund entities, taking the rules for creating and claiming from
 * FundExtensions. A change of level or claims ends in AnnounceFund, because whether a reward is
 * waiting depends on both and fund listeners have to judge it again.
 */
#include "game/shop/funds/FundSystems.h"

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/entities/Group.h"
#include "ui/utils/UIHelper.h"

FundSystems::FundSystems(Contexts& contexts) {
  Add(std::make_unique<UnlockFundSystem>(contexts));
  Add(std::make_unique<PlayerLevelFundProgressionSystem>(contexts));
  Add(std::make_unique<OrderFundProgressionSystem>(contexts));
  Add(std::make_unique<ClaimFundRewardSystem>(contexts));
}

UnlockFundSystem::UnlockFundSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::FundTrigger(), MetaMatcher::Triggered()))),
      meta_(contexts.meta()) {}

void UnlockFundSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* trigger : entities) {
    if (!trigger->isEnabled()) continue;
    const std::string id = trigger->fundTrigger().id;
    // The fund may exist already: a bought stage makes it before its trigger.
    if (ContextsExtensions::GetEntityWithUniqueId(meta_, id) == nullptr) FundExtensions::CreateFund(meta_, id);
    // The trigger goes away even when the fund already existed or its configuration was missing,
    // so it is not handled again.
    trigger->Destroy();
  }
}

PlayerLevelFundProgressionSystem::PlayerLevelFundProgressionSystem(Contexts& contexts)
    : meta_(contexts.meta()),
      playerLevel_(contexts.meta().CreateCollector(MetaMatcher::PlayerLevel())),
      funds_(contexts.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::Fund(), MetaMatcher::PlayerLevelFund()))),
      group_(contexts.meta().GetGroup(
          MetaMatcher::AllOf(MetaMatcher::Fund(), MetaMatcher::Level(), MetaMatcher::PlayerLevelFund()))) {
  SetIdleWhenEmpty({playerLevel_.get(), funds_.get()});
}

void PlayerLevelFundProgressionSystem::Execute() {
  // Either signal is enough: a new player level concerns every marked fund, and a newly created
  // fund starts at level 0 and must catch up.
  if (playerLevel_->count() == 0 && funds_->count() == 0) return;
  playerLevel_->ClearCollectedEntities();
  funds_->ClearCollectedEntities();
  if (!meta_.hasPlayerLevel()) return;
  const int32_t level = meta_.playerLevel().currentLevel;
  std::vector<MetaEntity*> funds;
  for (MetaEntity* fund : group_.GetEntities<MetaEntity>(funds)) {
    if (fund->level().value == level) continue;
    fund->ReplaceLevel(level);
    FundExtensions::AnnounceFund(*fund);
  }
}

void PlayerLevelFundProgressionSystem::TearDown() {
  playerLevel_->Deactivate();
  funds_->Deactivate();
}

OrderFundProgressionSystem::OrderFundProgressionSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::CompleteOrder(), GameMatcher::Destroyed()))),
      contexts_(contexts),
      group_(contexts.meta().GetGroup(
          MetaMatcher::AllOf(MetaMatcher::Fund(), MetaMatcher::Level(), MetaMatcher::OrderFund()))) {}

bool OrderFundProgressionSystem::Filter(GameEntity&) {
  // An order counts only while the main world is the current one; with no world set it is dropped.
  const GameContext& game = contexts_.game();
  return game.hasWorld() && game.world().id == LevelConstants::kMainWorld;
}

void OrderFundProgressionSystem::Execute(std::span<GameEntity* const> orders) {
  std::vector<MetaEntity*> funds;
  group_.GetEntities<MetaEntity>(funds);
  // Orders are counted one by one and the fund's level is read again for each, so two orders in
  // one batch can raise a fund twice.
  for (size_t order = 0; order < orders.size(); ++order)
    for (MetaEntity* fund : funds) {
      // The fund list was taken before the first order, and announcing a change may run listeners,
      // so each fund is checked again.
      if (!fund->isEnabled() || !fund->hasOrderFund()) continue;
      const int32_t count = fund->orderFund().currentOrderCount + 1;
      fund->ReplaceOrderFund(count);
      const ConfigEntity* config = FundExtensions::FundConfig(*fund);
      if (config == nullptr || !config->hasOrderFundConfig()) continue;
      const int32_t level = fund->level().value;
      const auto& requirements = config->orderFundConfig().requirements;
      const auto next = requirements.find(level + 1);
      // At the highest configured level the count keeps growing but raises nothing.
      if (next == requirements.end() || count < next->second) continue;
      // Only the requirement is taken off, so a surplus carries over. At level 1 with 5 orders
      // required for level 2, the count 4 becomes 5, then 0, and the level becomes 2.
      fund->ReplaceOrderFund(count - next->second);
      fund->ReplaceLevel(level + 1);
      FundExtensions::AnnounceFund(*fund);
    }
}

ClaimFundRewardSystem::ClaimFundRewardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ClaimFundReward())) {}

void ClaimFundRewardSystem::Execute(std::span<MetaEntity* const> funds) {
  for (MetaEntity* fund : funds) {
    const ClaimFundRewardComponent request = fund->claimFundReward();
    const ConfigEntity* config = FundExtensions::FundConfig(*fund);
    if (config != nullptr && FundExtensions::CanClaim(*fund, request.level, request.stage)) {
      FunctionData data;
      data.source = FundExtensions::RewardSource(fund->uniqueId().id, request.level, request.stage);
      FundExtensions::RunReward(*config, request.level, request.stage, data);
      UIHelper::ShowRewardPopup(std::string(), {&data});
      // CanClaim looks here next time, which is what stops a second payout; the first claim of a
      // level starts its list.
      fund->fund().claimedRewards[request.level].push_back(request.stage);
      FundExtensions::AnnounceFund(*fund);
    }
    // Removed whether paid or refused, since FundRewardViewModel::Claim makes no new request while
    // one is present.
    fund->RemoveClaimFundReward();
  }
}
