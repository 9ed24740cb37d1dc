/*
 * Opens five island level popups one after another in a single running game and saves a picture of
 * each; the checks cover only whether a popup is active and whether the board grew wider. One test
 * drives them all, so each popup is hidden, or left to close by itself, before the next is shown.
 * The frame counts between the steps give the popups and the land time to move, since the game
 * advances only when frames are run.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scripted/IslandGameFixture.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/island/building_unlocks/IslandLevelUpPopupProperties.h"
#include "game/map/islands/IslandLevelRewardsPopupProperties.h"
#include "game/map/islands/SelectedIslandPopupProperties.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The game started headless as ./play does, each island level popup opened
// over the main island in turn, and its picture kept beside the test's
// working folder, to be looked at.
namespace {

// The ids are the ones the rewards popup is given below: the two entries with cost 0 go in its
// free list, and shot_chest, at 4 diamonds, in its paid list. The raw string needs its json
// delimiter because the scripts contain a bracket followed by a quote, which would end a plain raw
// string early.
constexpr const char* kRewards = R"json({
  "shot_gold": {"LevelRewards": {"rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":250)", "cost": 0,
                                 "costCurrency": "diamond", "text": "",
                                 "extraRewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":100)"}},
  "shot_diamonds": {"LevelRewards": {"rewardScript": "#AddCurrency(\"currency\":\"diamond\",\"amount\":3)", "cost": 0,
                                     "costCurrency": "diamond", "text": ""}},
  "shot_chest": {"LevelRewards": {"rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":900)", "cost": 4,
                                  "costCurrency": "diamond", "text": "A big pile of gold",
                                  "extraRewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":300)"}}
})json";

class IslandLevelPopupsShot : public IslandGameTest {
 protected:
  UIPopupLayer& Layer() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }
  // Runs 40 frames before looking, so the popup has time to open. The check does not stop the
  // test, so the picture is saved even when the popup is not active.
  void Shoot(const std::string& id, const std::string& file) {
    Frames(40);
    EXPECT_TRUE(Layer().IsActive(id)) << id;
    Screenshot(file);
  }
};

TEST_F(IslandLevelPopupsShot, EachIslandLevelPopupDrawsOverTheMainIsland) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  GameContext& game = Contexts::sharedInstance().game();

  // A level up: the home island's board follows the player level, so the
  // popup lists the room gained and the land grows once it closes.
  const engine::Vec2 before = game.mainBoardEntity()->board().size;
  meta.ReplacePlayerLevel(meta.playerLevel().currentLevel + 1);
  UIViews::Popup::IslandLevelUp.Show([](IslandLevelUpPopupProperties& p) { p.level = 2; });
  Shoot("island_level_up_popup", "island_level_up.png");
  UIViews::Popup::IslandLevelUp.Hide();
  // Two pictures of one growth: 24 frames after the popup is hidden, and again 120 frames later,
  // at 144.
  Frames(24);
  Screenshot("island_level_up_land_growing.png");
  Frames(120);
  Screenshot("island_level_up_land_grown.png");
  const engine::Vec2 after = game.mainBoardEntity()->board().size;
  EXPECT_GT(after.x, before.x);

  UIViews::Popup::IslandLevelCompleted.Show();
  Frames(30);
  Screenshot("island_level_completed.png");
  Frames(200);
  EXPECT_FALSE(Layer().IsActive("island_level_completed_popup")) << "the banner closes by itself";

  // Loaded before the popup is shown, because the popup receives only the ids.
  ASSERT_TRUE(ConfigManager::LoadJsonData(kRewards));
  UIViews::Popup::IslandLevelRewards.Show([](IslandLevelRewardsPopupProperties& p) {
    p.freeRewards = {"shot_gold", "shot_diamonds"};
    p.paidRewards = {"shot_chest"};
  });
  Shoot("island_level_rewards_popup", "island_level_rewards.png");
  UIViews::Popup::IslandLevelRewards.Hide();
  Frames(30);

  UIViews::Popup::IslandLeave.Show();
  Shoot("island_leave_popup", "island_leave.png");
  UIViews::Popup::IslandLeave.Hide();
  Frames(30);

  GameEntity* island = game.CreateEntity();
  island->AddIsland("level_1");
  island->isSelectedIsland(true);
  UIViews::Popup::SelectedIsland.Show(
      [island](SelectedIslandPopupProperties& p) { p.entity = entities::EntityHandle<GameEntity>(island); });
  Shoot("selected_island_popup", "selected_island.png");
}

}  // namespace
