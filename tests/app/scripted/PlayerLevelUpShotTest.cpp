/*
 * Both tests begin with the same step, a level gained inside the running game, and then follow
 * what a tap on Continue sets off: one the plant's animation on the bottom panel, the other the
 * star's flight. What they check is read from the live meta context, the popup and panel layers
 * and the flying-object module. Order matters, for the frames run between a step and its check
 * give the game time to react.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/popups/LevelUpPopup.h"
#include "screens/world/LevelBottomPanel.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The game started headless as ./play does, from a new player's folder: the
// first level-up, earned through the xp counter, names the plant level 2
// brings, and Continue plays its arrival on the bottom bar. The pictures are
// kept beside the test's working folder, to be looked at.
namespace {

class PlayerLevelUpShot : public IslandGameTest {
 protected:
  UIControlModule& Control() { return *UIManager::GetModule<UIControlModule>(); }
  // The checks are fatal, so this returns void as gtest demands; a failure ends this helper, and
  // the calling test goes on to its own checks.
  void LevelUp() {
    MetaContext& meta = Contexts::sharedInstance().meta();
    ASSERT_EQ(meta.playerLevel().currentLevel, 1);
    // The amount is what level 1 asks for, which fits only because the check above has fixed the
    // current level at 1.
    CurrencyExtensions::AddCurrency(meta, "xp", PlayerLevelExtensions::GetRequiredXpToLevelUp(1));
    Frames(40);
    ASSERT_EQ(meta.playerLevel().currentLevel, 2);
    ASSERT_TRUE(Control().popupLayer->IsActive("level_up_popup"));
  }
};

TEST_F(PlayerLevelUpShot, TheLevelTwoPopupNamesItsNewPlantAndTheBottomBarPlaysItsArrival) {
  LevelUp();
  // The cast gives null both when the popup is missing and when it is of another class, so one
  // check covers both.
  auto* popup = dynamic_cast<LevelUpPopup*>(Control().popupLayer->Find("level_up_popup"));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->HasPlant());
  EXPECT_EQ(popup->PlantId(), "pa_cabbage");
  EXPECT_NE(popup->PlantImage(), nullptr);
  engine::GameObject* plant = popup->gameObject()->Find("Box/Plant");
  ASSERT_NE(plant, nullptr);
  EXPECT_TRUE(plant->activeInHierarchy());
  EXPECT_EQ(plant->Find("Label")->GetComponent<ui::Text>()->text(), "New plant: Cabbage");
  Screenshot("level_up_new_plant.png");

  Tap(270, 700);  // Continue
  Frames(10);
  EXPECT_FALSE(Control().popupLayer->IsActive("level_up_popup")) << "Continue closes it on the first tap";
  auto* bar = dynamic_cast<LevelBottomPanel*>(Control().panelLayer->Find("level_bottom_panel"));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->newPlantAnimator.get(), nullptr);
  // Read ten frames after the tap, while the clip is still running; a much longer wait could find
  // it finished.
  EXPECT_TRUE(bar->newPlantAnimator->IsPlaying("NewVeggieUnlock"));
  EXPECT_EQ(bar->NewPlantImage(), popup->PlantImage());
  Frames(10);
  Screenshot("level_up_new_plant_arrives.png");
}

// The island's top bar has no star counter: the level's star flies to the
// Islands button, the way to the map and its chapters, where stars are spent.
TEST_F(PlayerLevelUpShot, TheLevelTwoStarFliesToTheIslandsButtonForTheIslandShowsNoStarCounter) {
  LevelUp();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Counted while the popup is still open: the star is already in the balance, and the last check
  // expects the flight to add nothing to it.
  const double stars = CurrencyExtensions::GetCurrency(meta, "star");
  ASSERT_GT(stars, 0) << "level 2 gives a star";
  engine::GameObject* counter = Control().panelLayer->Find("currency_panel")->gameObject()->Find("Star");
  ASSERT_NE(counter, nullptr);
  EXPECT_FALSE(counter->activeInHierarchy());
  const Box islands = ScreenRect(Control().panelLayer->Find("level_bottom_panel")->gameObject()->Find("Leave"));
  // An empty rectangle would hold no point, and the flight's end could then never fall inside it.
  ASSERT_GT(islands.right, islands.left);

  Tap(270, 700);  // Continue
  auto* flights = UIManager::GetModule<FlyingObjectModule>();
  const auto* records =
      flights->GetFlyingObjectsWithId(ConfigManager::GetConfig("star")->currencyConfig().floatingImageAsset);
  ASSERT_TRUE(records != nullptr && !records->empty()) << "the star's cell lets its flight go";
  // The live list empties as flights end, so a copy keeps the records for the isReached check
  // afterwards.
  const std::vector<FlyingObjectModule::Record> star = *records;
  for (const auto& record : star) {
    // Viewport y runs upwards and screen y downwards, hence the flip: on the 540 by 960 screen
    // (0.5, 0.25) becomes (270, 720).
    const float x = record->endViewportPosition.x * 540, y = (1 - record->endViewportPosition.y) * 960;
    EXPECT_TRUE(x > islands.left && x < islands.right && y > islands.top && y < islands.bottom)
        << "the star ends at (" << x << ", " << y << "), off the Islands button";
  }
  for (int i = 0; i < 300 && !records->empty(); ++i) Frames(1);
  EXPECT_TRUE(records->empty());
  for (const auto& record : star) EXPECT_TRUE(record->isReached);
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta, "star"), stars);
}

}  // namespace
