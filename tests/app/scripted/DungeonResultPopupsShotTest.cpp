#include <gtest/gtest.h>

#include <string>

#include "app/scripted/IslandGameFixture.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "screens/combat/dungeon/DungeonResultPopups.h"
#include "ui/registry/UIViews.h"

// The dungeon button over the default main island, locked for a new player
// and unlocked at the dungeon's level, then both result popups showing a
// run's backpack; the pictures stay in the test's working folder.
namespace {

class DungeonResultPopupsShot : public IslandGameTest {};

TEST_F(DungeonResultPopupsShot, TheButtonUnlocksAtTheDungeonsLevelAndThePopupsShowTheBackpack) {
  Screenshot("dungeon_button_locked.png");
  Contexts::sharedInstance().meta().ReplacePlayerLevel(5);
  Frames(10);
  Screenshot("dungeon_button_unlocked.png");

  // The run's records as a dungeon world holds them.
  GameContext& game = Contexts::sharedInstance().game();
  game.worldEntity()->ReplaceDungeon(2, {});
  GameEntity* hero = game.heroEntity();
  ASSERT_NE(hero, nullptr);
  hero->ReplaceBackpack(OrderedMap<std::string, double>{{"gold", 120}, {"diamond", 3}},
                        {{"dv_dungeon_item_weapon_shortbow", ItemRarity::Rare}});
  UIViews::Popup::DungeonCompleted.Show();
  Frames(40);
  ASSERT_TRUE(UIPopupShortcutBase::IsActive(UIViews::Popup::DungeonCompleted.Id()));
  Screenshot("dungeon_completed_over_island.png");
  UIViews::Popup::DungeonCompleted.Hide();
  Frames(30);

  ASSERT_TRUE(game.hasLevelSession());
  game.levelSession().metrics.revive = 1;  // the second death prices the revive
  UIViews::Popup::DungeonFailed.Show();
  Frames(40);
  ASSERT_TRUE(UIPopupShortcutBase::IsActive(UIViews::Popup::DungeonFailed.Id()));
  Screenshot("dungeon_failed_over_island.png");
}

}  // namespace
