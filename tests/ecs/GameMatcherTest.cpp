/*
 * Checks that generated matchers are shared objects tied to fixed component slots, and that the
 * opposite-team choice returns one of those shared objects. The second test relies on the first
 * property, since it compares matchers by address.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ecs/Contexts.h"
#include "game/combat/combat/OppositeTeamMatcher.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "platform/entities/FrameworkException.h"

namespace {

// The literals 0 and 481 pin the slot numbering, so a change that shifts either component's slot
// must update them here.
TEST(GameMatcher, EachComponentHasOneCachedMatcherOverItsSlot) {
  EXPECT_EQ(&GameMatcher::Position(), &GameMatcher::Position());
  EXPECT_EQ(GameMatcher::ActivateDroneNPC().indices(), std::vector<int>{0});
  EXPECT_EQ(GameMatcher::WorldSpawnTimeBooster().indices(), std::vector<int>{481});
  EXPECT_EQ(GameMatcher::Position().ToString(), "AllOf(Position)");

  const entities::Matcher both = GameMatcher::AllOf(GameMatcher::Position(), GameMatcher::View());
  EXPECT_EQ(both.indices(), (std::vector<int>{GameComponentsLookup::Position, GameComponentsLookup::View}));
  // A matcher that already covers two components is refused as an input to AllOf; the inputs
  // accepted above have one slot each.
  EXPECT_THROW(GameMatcher::AllOf(both, GameMatcher::Destroyed()), entities::FrameworkException);
}

// Ally is the answer when an enemy flag is set and no ally flag is. Mixed sides, such as ally with
// enemy, and an entity with no flags both give Enemy.
TEST(GameMatcher, TheOppositeTeamIsAllyOnlyForThePurelyHostileSide) {
  struct Case {
    bool ally, allyProjectile, enemy, enemyProjectile;
    const char* opposite;
  };
  const Case cases[] = {
      {true, false, false, false, "Enemy"},  {false, true, false, false, "Enemy"}, {false, false, true, false, "Ally"},
      {false, false, false, true, "Ally"},   {true, false, true, false, "Enemy"},  {false, true, false, true, "Enemy"},
      {false, false, false, false, "Enemy"},
  };
  Contexts contexts;
  for (const auto& c : cases) {
    GameEntity* e = contexts.game().CreateEntity();
    e->isAlly(c.ally);
    e->isAllyProjectile(c.allyProjectile);
    e->isEnemy(c.enemy);
    e->isEnemyProjectile(c.enemyProjectile);
    const entities::Matcher& m = GameMatcherCombat::GetOppositeTeamMatcher(*e);
    EXPECT_EQ(&m, c.opposite == std::string_view("Ally") ? &GameMatcher::Ally() : &GameMatcher::Enemy())
        << c.ally << c.allyProjectile << c.enemy << c.enemyProjectile;
  }
}

}  // namespace
