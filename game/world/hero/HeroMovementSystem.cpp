/*
 * Turns touches into a direction and a walking flag, which OnExecute then applies to the hero's
 * position. A walk starts in OnDown and ends through Stop, either on lifting or from OnUpdate when
 * a popup opens or the hero dies. The joystick component only mirrors this state for display and
 * is updated where it exists.
 */
#include "game/world/hero/HeroMovementSystem.h"

#include <cmath>

#include "core/input/InputExtensions.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/island/board/BoardExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/InputEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/registry/UIPopupShortcut.h"

namespace {

constexpr float kMinDrag = 0.00001f;

engine::Vec3 Flat(engine::Vec2 v) { return {v.x, v.y, 0}; }

}  // namespace

HeroMovementSystem::HeroMovementSystem(Contexts& contexts)
    : AbstractInputSystem(contexts), game_(contexts.game()), meta_(contexts.meta()), config_(contexts.config()) {}

// A touch on the UI, or one with no living hero, leaves isMoving_ false, so the drag and the lift
// that follow it do not steer.
void HeroMovementSystem::OnDown(InputEntity& input) {
  const engine::Vec2 touch = input.inputData().screenPosition;
  if (InputExtensions::IsPointOverUI(touch)) return;
  GameEntity* hero = game_.heroEntity();
  if (hero == nullptr || hero->isDied()) return;
  isMoving_ = true;
  hero->isMoving(true);
  startPosition_ = touch;
  if (game_.hasJoystick()) game_.ReplaceJoystick(true, Flat(startPosition_), Flat(startPosition_));
}

void HeroMovementSystem::OnUpdate(InputEntity& input) {
  const engine::Vec2 touch = input.inputData().screenPosition;
  GameEntity* hero = game_.heroEntity();
  // Checked before isMoving_, so Stop runs on every update while this lasts. Closing the popup
  // does not resume the walk: a new touch has to set isMoving_ again.
  if (UIPopupShortcutBase::HasActivePopup() || (hero != nullptr && hero->isDied())) {
    Stop(touch);
    return;
  }
  if (!isMoving_) return;
  const engine::Vec2 d = touch - startPosition_;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Only the direction of the drag counts: (3, 4) has length 5 and becomes (0.6, 0.8). A drag of
  // almost no length gives zero instead of a division by zero, and the hero stands still though it
  // still counts as moving.
  direction_ = length > kMinDrag ? Flat(d * (1 / length)) : engine::Vec3{};
  if (game_.hasJoystick()) game_.ReplaceJoystick(true, Flat(startPosition_), Flat(touch));
}

void HeroMovementSystem::OnUp(InputEntity& input) {
  if (isMoving_) Stop(input.inputData().screenPosition);
}

void HeroMovementSystem::Stop(engine::Vec2 touch) {
  isMoving_ = false;
  if (GameEntity* hero = game_.heroEntity()) hero->isMoving(false);
  if (game_.hasJoystick()) game_.ReplaceJoystick(false, Flat(startPosition_), Flat(touch));
}

void HeroMovementSystem::OnExecute() {
  GameEntity* hero = game_.heroEntity();
  if (hero == nullptr) return;
  if (isMoving_) {
    const engine::Vec3 at = hero->position().value;
    // At speed 4 a frame of 0.05 seconds moves the hero 0.2 units. GetSpeed reads the sea flag
    // left by the previous step, because this step's flag is known only after the clamp below.
    const float step = engine::GetTime().deltaTime * GetSpeed();
    const engine::Vec2 p{at.x + direction_.x * step, at.y + direction_.y * step};
    bool inSea = false;
    const engine::Vec3 clamped = BoardExtensions::ClampBoardPosition(p, inSea, false, IsSwimmingEnabled(), true);
    hero->isInSea(inSea);
    hero->ReplacePosition(clamped);
    hero->ReplaceHero(true, direction_.xy());
    return;
  }
  // Once, when the walk ends; the bot keeps the flag as it sets it.
  if (hero->hero().collect && !hero->hasHeroBot()) hero->ReplaceHero(false, hero->hero().direction);
}

// In the sea only the hero-stats entity is asked, even when the hero has stats of its own. With no
// stats to read the speed is 0, which keeps the hero in place.
float HeroMovementSystem::GetSpeed(const GameContext& game, const MetaContext& meta) {
  const GameEntity* hero = game.heroEntity();
  const MetaEntity* stats = meta.heroStatsEntity();
  if (hero != nullptr && hero->isInSea())
    return stats != nullptr ? static_cast<float>(UnitStatExtensions::GetStatFinalValue(stats->unitStats(),
                                                                                       HeroStatTypes::SWIMMING_SPEED))
                            : 0;
  if (hero != nullptr && hero->hasUnitStats())
    return static_cast<float>(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::SPEED));
  return stats != nullptr
             ? static_cast<float>(UnitStatExtensions::GetStatFinalValue(stats->unitStats(), HeroStatTypes::SPEED))
             : 0;
}

// The feature lock is tested first, so the world's configuration is looked up only once the
// feature is open. No current world means no swimming.
bool HeroMovementSystem::IsSwimmingEnabled(ConfigContext& config) {
  if (!MetaFeatures::SEA_CRATE.IsUnlocked()) return false;
  const ConfigEntity* world = WorldExtensions::GetCurrentWorldConfig(config);
  return world != nullptr && world->hasWorldConfig() && world->worldConfig().swimming;
}
