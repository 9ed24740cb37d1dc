/*
 * Moves pulled drops toward their collector each frame and hands over those that arrive. Execute
 * works out direction and step from the CollectCollectible component, whose dirMul scales the
 * speed and grows over time; a negative value moves the drop away. Arrive puts the loot into the
 * backpack of the context's hero, whichever entity was the target, and marks the drop destroyed.
 */
#include "game/combat/drops/CollectibleDropCollectSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "ecs/Contexts.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/utils/VectorExtensions.h"

namespace {

constexpr float kEpsilon = 0.00001f;

// Gives a zero vector for lengths under kEpsilon instead of dividing by almost nothing, which lets
// the caller test for "no direction" with ==. A vector of (3, 4, 0) has length 5 and becomes (0.6,
// 0.8, 0).
engine::Vec3 UnitOrZero(engine::Vec3 v) {
  const float length = std::sqrt(engine::Dot(v, v));
  return length < kEpsilon ? engine::Vec3{} : v * (1 / length);
}

}  // namespace

// A drop that still has SpawnCollectible is in its jump to the landing point and is not pulled
// until that component is gone.
CollectibleDropCollectSystem::CollectibleDropCollectSystem(Contexts& contexts)
    : contexts_(contexts),
      pulled_(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::CollectCollectible())
              .AnyOf(GameMatcher::CollectibleCurrencyDrop(), GameMatcher::CollectibleItemDrop())
              .NoneOf(GameMatcher::SpawnCollectible()))) {
  SetIdleWhenGroupEmpty(pulled_);
}

void CollectibleDropCollectSystem::Execute() {
  if (pulled_.count() == 0) return;
  const float dt = engine::GetTime().deltaTime;
  for (GameEntity* drop : pulled_.GetEntities(buffer_)) {
    if (drop->isDestroyed() || !drop->hasCollectCollectible() || !drop->hasPosition()) continue;
    CollectCollectibleComponent& pull = drop->collectCollectible();
    const GameEntity* target = pull.targetEntity.Get();
    // The creation index tells whether the handle still leads to the entity the pull began with,
    // rather than to a later one.
    if (target == nullptr || !target->isEnabled() || target->creationIndex() != pull.targetEntityCreationIndex ||
        !target->hasPosition()) {
      drop->RemoveCollectCollectible();
      continue;
    }
    const engine::Vec3 at = drop->position().value;
    const engine::Vec3 to = target->position().value;
    engine::Vec3 dir = UnitOrZero(to - at);
    // A drop exactly on its target has no direction to move in, so it gets a random one in the
    // plane.
    if (dir == engine::Vec3{}) {
      const engine::Vec2 r = CollectibleEffects::RandomInsideUnitCircle();
      dir = UnitOrZero({r.x, r.y, 0});
    }
    // Written in place: the pace is the drop's own, nothing shows it.
    const float m = pull.dirMul;
    // This frame still moves by the old value, kept in m. At a dt of 0.02 the pace grows by 0.2 a
    // frame: from -1 it would take 5 frames to reach 0 and 5 more to reach the cap of 1, where a
    // step is 0.2 long.
    pull.dirMul = std::min(pull.dirMul + kSpeed * dt, 1.0f);
    const engine::Vec3 next = at + dir * (kSpeed * dt * m);
    // Height is ignored, and a drop that is still backing off cannot arrive even if its step
    // touches the target.
    if (VectorExtensions::IsReached(at.xy(), next.xy(), to.xy()) && pull.dirMul > 0)
      Arrive(*drop);
    else
      drop->ReplacePosition(next);
  }
  buffer_.clear();
}

void CollectibleDropCollectSystem::Arrive(GameEntity& drop) {
  if (GameEntity* hero = contexts_.game().heroEntity()) {
    // The edits go to a copy, or to an empty backpack if the hero has none. Amounts of one
    // currency add up, so 5 and 3 become 8, while each item is appended as its own entry,
    // duplicates included.
    BackpackComponent backpack = hero->hasBackpack() ? hero->backpack() : BackpackComponent{};
    if (drop.hasCollectibleCurrencyDrop()) {
      const CollectibleCurrencyDropComponent& currency = drop.collectibleCurrencyDrop();
      auto found = backpack.currencies.find(currency.id);
      if (found == backpack.currencies.end())
        backpack.currencies.insert_or_assign(currency.id, currency.amount);
      else
        found->second += currency.amount;
    } else if (drop.hasCollectibleItemDrop()) {
      backpack.items.emplace_back(drop.collectibleItemDrop().id, drop.collectibleItemDrop().rarity);
    }
    // Replaced so the backpack's listeners see the new loot.
    hero->ReplaceBackpack(std::move(backpack.currencies), std::move(backpack.items));
  }
  // Done without a hero too, so a drop that has arrived does not stay in the world.
  drop.isMaterialCollected(true);
  drop.isDestroyed(true);
}
