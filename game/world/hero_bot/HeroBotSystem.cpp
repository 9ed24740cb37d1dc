/*
 * Moves the hero one step per frame while the bot is on it. The checks run in order of priority: a
 * tutorial stops the hero, then the player's steering restarts the pause, then a running pause is
 * counted down, and what is left is driving. The state lives in the hero's own components, so
 * another system can start or stop the bot by adding or removing HeroBot.
 */
#include "game/world/hero_bot/HeroBotSystem.h"

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/island/board/BoardExtensions.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/hero/HeroMovementSystem.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/utils/VectorExtensions.h"

namespace {

bool IsTutorialActive() {
  return GameServices::IsInitialized() && GameServices::Tutorial() != nullptr &&
         GameServices::Tutorial()->IsTutorialActive();
}

}  // namespace

HeroBotSystem::HeroBotSystem(Contexts& contexts)
    : game_(contexts.game()), config_(contexts.config()), meta_(contexts.meta()) {
  // Without an entity that has both components there is nothing to drive, so the system idles.
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Hero(), GameMatcher::HeroBot())));
}

engine::Vec3 HeroBotSystem::GetRandomPosition(GameContext& game) {
  const engine::Vec2 p = BoardGameContextExtensions::GetRandomMainBoardPosition(game);
  return {p.x, p.y, 0};
}

bool HeroBotSystem::IsSwimmingEnabled() const { return HeroMovementSystem::IsSwimmingEnabled(config_); }

void HeroBotSystem::Execute() {
  GameEntity* hero = game_.heroEntity();
  if (hero == nullptr || !hero->hasHeroBot()) return;
  if (IsTutorialActive()) {
    hero->ReplaceHero(false, engine::Vec2{});
    return;
  }
  if (hero->isMoving()) {
    // Held at full while the player steers; movement, next, walks the hero.
    hero->heroBot().cooldown = kPause;
    hero->ReplaceHero(false, hero->hero().direction);
    return;
  }
  const float dt = engine::GetTime().deltaTime;
  // A copy, so the values stay put while ReplaceHeroBot writes the component.
  const HeroBotComponent bot = hero->heroBot();
  if (bot.cooldown > 0) {
    // The last step may go below zero, which ends the pause just as zero does. Replacing the
    // component also lets the view model refresh its countdown.
    hero->ReplaceHeroBot(bot.targetPosition, bot.cooldown - dt, bot.maxReachDuration);
    // The hero stands still while the bot waits.
    if (hero->hero().collect) hero->ReplaceHero(false, hero->hero().direction);
    return;
  }
  // Written in place, so the reach time grows each frame without telling listeners.
  HeroBotComponent& driving = hero->heroBot();
  driving.maxReachDuration += dt;
  if (driving.maxReachDuration >= kMaxReachDuration) {
    driving.maxReachDuration = 0;
    driving.targetPosition = GetRandomPosition(game_);
  }
  const engine::Vec3 at = hero->position().value;
  const engine::Vec3 target = driving.targetPosition;
  const engine::Vec3 toTarget = engine::Normalized(target - at);
  const float speed = HeroMovementSystem::GetSpeed(game_, meta_);
  const engine::Vec2 facing = hero->hero().direction;
  // The turn covers a share of the angle that grows with speed and frame time. At speed 5 and a
  // frame of 0.02 s it is (0.5 + 1) * (0.02 * 3) = 0.09, about a tenth of the way to the target.
  const engine::Vec3 dir =
      engine::Normalized(engine::Slerp({facing.x, facing.y, 0}, toTarget, (speed * 0.1f + 1) * (dt * botTurn)));
  const engine::Vec2 next{at.x + speed * dir.x * dt, at.y + speed * dir.y * dt};
  bool inSea = false;
  // The clamp decides the final position and also reports whether that point lies in the sea.
  const engine::Vec3 clamped = BoardExtensions::ClampBoardPosition(next, inSea, false, IsSwimmingEnabled(), true);
  hero->ReplacePosition(clamped);
  hero->ReplaceHero(true, dir.xy());
  hero->isInSea(inSea);
  // The component is looked up again here, as `driving` was taken before the Replace calls above.
  // A reached target starts a new one with its full reach time.
  if (hero->hasHeroBot() && VectorExtensions::IsReached(at.xy(), clamped.xy(), target.xy(), kReachRadius)) {
    hero->heroBot().targetPosition = GetRandomPosition(game_);
    hero->heroBot().maxReachDuration = 0;
  }
}
