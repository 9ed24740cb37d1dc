/*
 * Asks the rate service for a store review when the player's level and the current level fit the
 * rule. OnInit fetches the two contexts and OnDestroy clears them, so TriggerRate returns at its
 * first check outside that span.
 */
#include "app/engagement/RateHandlerService.h"

#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "services/engagement/rate/IRateService.h"

RateHandlerService::RateHandlerService(IRateService* rate) : rateService(rate) {}

void RateHandlerService::OnInit() {
  metaContext = &Contexts::sharedInstance().meta();
  configContext = &Contexts::sharedInstance().config();
  Status = ServiceStatus::INITIALIZED;
}

void RateHandlerService::OnDestroy() {
  metaContext = nullptr;
  configContext = nullptr;
  Status = ServiceStatus::DESTROYED;
}

void RateHandlerService::TriggerRate() {
  // The pointers are tested before the contexts are asked for their components, and the components
  // before their values are read below.
  if (!metaContext || !configContext || !configContext->hasRateConfig() || !metaContext->hasCurrentLevel()) return;
  const std::optional<int32_t> playerLevel = PlayerLevelExtensions::CurrentLevel(*metaContext);
  // The match is exact: with a triggerLevel of 5, players at level 4 or 6 are not asked.
  if (!playerLevel || *playerLevel != configContext->rateConfig().triggerLevel) return;
  if (metaContext->currentLevel().value != 1) return;
  Dbg::Log("Show Native Rate Popup");
  rateService->RequestReview();
}
