/*
 * Turns the presence of the SpeedBooster component into a multiplier on the hero's speed stat. The
 * collector wakes it when the component is added or removed, and it then reads the context instead
 * of the collected entities, so the state at that moment decides.
 */
#include "game/island/boosters/SpeedBoosterSystem.h"

#include "core/stats/HeroStatTypes.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterBuffs.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/game/island/boosters/boosters.ecs.h"

SpeedBoosterSystem::SpeedBoosterSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::SpeedBooster(), entities::GroupEvent::AddedOrRemoved)),
      contexts_(contexts) {}

std::optional<UnitStatData_Buff> SpeedBoosterSystem::CreateBuff() {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasSpeedBoosterConfig()) return std::nullopt;
  // The modifier takes the whole factor, 1.25 for a boost the popup shows as "+25%", not the gain
  // of 0.25.
  return UnitStatData_Buff{StatModifierType::MUL, "", config.speedBoosterConfig().speedMultiplier};
}

void SpeedBoosterSystem::Execute(std::span<GameEntity* const>) {
  // An empty buff stands for no boost, and also for a boost without a configuration.
  BoosterBuffs::Update(contexts_, "speed_booster", HeroStatTypes::SPEED,
                       contexts_.game().hasSpeedBooster() ? CreateBuff() : std::nullopt);
}
