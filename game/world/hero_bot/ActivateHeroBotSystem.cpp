/*
 * Splits a bot run between two entities: the activation entity carries the remaining time, the
 * hero carries the component that makes it drive. Each frame a collected activation first gives
 * the hero its bot, and then the clock is taken down. When the clock reaches zero both are dropped
 * together.
 */
#include "game/world/hero_bot/ActivateHeroBotSystem.h"

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/hero_bot/HeroBotSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Collector.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"

ActivateHeroBotSystem::ActivateHeroBotSystem(Contexts& contexts)
    : game_(contexts.game()),
      meta_(contexts.meta()),
      collector_(contexts.game().CreateCollector(GameMatcher::HeroBotActivated())) {}

ActivateHeroBotSystem::~ActivateHeroBotSystem() = default;

void ActivateHeroBotSystem::Execute() {
  if (collector_->count() > 0) {
    GameEntity* hero = game_.heroEntity();
    // A hero that already carries the bot keeps its target, and the run is not counted again.
    if (hero != nullptr && !hero->hasHeroBot()) {
      // Cooldown and reach time start at zero, so the bot drives at once.
      hero->AddHeroBot(HeroBotSystem::GetRandomPosition(game_), 0, 0);
      if (meta_.hasStats()) meta_.stats().data.heroBotCount += 1;
    }
    collector_->ClearCollectedEntities();
  }
  GameEntity* activation = game_.heroBotActivatedEntity();
  if (activation == nullptr) return;
  if (GameServices::IsInitialized() && GameServices::Tutorial() != nullptr &&
      GameServices::Tutorial()->IsTutorialActive())
    return;
  GameEntity* hero = game_.heroEntity();
  // The time stands while the player has control or the bot pauses.
  if (hero == nullptr || !hero->hasHeroBot() || hero->heroBot().cooldown > 0) return;
  const double old = activation->heroBotActivated().remainingTime;
  const double now = old - engine::GetTime().deltaTime;
  if (now <= 0) {
    hero->RemoveHeroBot();
    activation->Destroy();
    if (!BoosterOverlay::IsPopupOpen() && !BoosterOverlay::IsTutorialRunning() && !BoosterOverlay::IsActionQueued())
      UIViews::Popup::HeroBot.Show();
    return;
  }
  // Replacing the component tells listeners such as HeroBotViewModel; the direct write does not. A
  // step from 12.01 to 11.99 is announced, one from 12.50 to 12.48 is just stored.
  if (TimeHelper::IsSecondChanged(old, now))
    activation->ReplaceHeroBotActivated(now);
  else
    activation->heroBotActivated().remainingTime = now;
}

void ActivateHeroBotSystem::TearDown() { collector_->Deactivate(); }
