#include <gtest/gtest.h>

#include "app/scripted/IslandGameFixture.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "ui/registry/UIViews.h"

// The game started headless as ./play does, the player taken to the first
// island level of the default content, and its points raised to the first
// level-up: the level-up popup shows, and once it closes the land grows.
// The pictures are kept beside the test's working folder, to be looked at.
namespace {

class IslandLevelUpShot : public IslandGameTest {
 protected:
  GameContext& game() { return Contexts::sharedInstance().game(); }
  void EnterWorld(const char* id) {
    GameEntity* state = GameStateContextExtensions::ChangeGameStateWithTransition(game(), "map");
    state->isLevelGameState(true);
    state->AddLoadWorld(id);
    for (int i = 0; i < 600 && (!game().hasWorld() || game().world().id != id || game().heroEntity() == nullptr ||
                                GameStateContextExtensions::IsChangingGameState(game()));
         ++i)
      Frames(1);
    ASSERT_EQ(game().world().id, id);
    Frames(60);
  }
};

TEST_F(IslandLevelUpShot, TheFirstIslandLevelUpShowsItsPopupAndGrowsTheLand) {
  EnterWorld("level_1");
  MetaContext& meta = Contexts::sharedInstance().meta();
  ASSERT_TRUE(meta.hasBuildingUnlockProgression());
  ASSERT_EQ(meta.buildingUnlockProgression().currentIndex, 1);
  ASSERT_NE(game().mainBoardEntity(), nullptr);
  const engine::Vec2 before = game().mainBoardEntity()->board().size;
  Screenshot("island_level_1_before.png");

  // The points of five orders: the automatic unlock takes the level.
  meta.ReplaceBuildingUnlockProgression(1, 5);
  Frames(60);
  EXPECT_EQ(meta.buildingUnlockProgression().currentIndex, 2);
  ASSERT_TRUE(UIPopupShortcutBase::IsActive(UIViews::Popup::IslandLevelUp.ID()));
  Screenshot("island_level_1_level_up.png");

  UIViews::Popup::IslandLevelUp.Hide();
  Frames(24);
  const engine::GameObject* effect = engine->Find("LandExtendVfx");
  EXPECT_TRUE(effect != nullptr && effect->activeInHierarchy()) << "the land's growth effect plays";
  Screenshot("island_level_1_land_growing.png");
  Frames(126);
  const engine::Vec2 after = game().mainBoardEntity()->board().size;
  EXPECT_GT(after.x, before.x);
  EXPECT_GT(after.y, before.y);
  Screenshot("island_level_1_land_grown.png");
}

}  // namespace
