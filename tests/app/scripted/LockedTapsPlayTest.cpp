#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/TooltipData.h"
#include "ui/tooltips/UITooltipModule.h"

// The game started headless as ./play does, from a new player's folder: at
// level 1 the locked buttons and the top counters answer a tap as a player
// taps them: with the level the feature opens at, or with what the counter
// counts; none of these opens a popup.
namespace {

class LockedTapsPlay : public IslandGameTest {
 protected:
  // The rising texts shown since the last call.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    auto* flying = UIManager::GetModule<FlyingObjectModule>();
    if (const auto* shown = flying->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/DefaultFlyingText"))
      for (const auto& record : *shown)
        if (const auto* text = dynamic_cast<const TextFlyingObjectData*>(record.get())) texts.push_back(text->text);
    flying->CancelAllFlyingObjects(true);
    return texts;
  }
  UIPopupLayer& Popups() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }
};

TEST_F(LockedTapsPlay, ALevelOnePlayersLockedButtonsAndCountersAnswerATap) {
  ASSERT_EQ(Contexts::sharedInstance().meta().playerLevel().currentLevel, 1);
  Texts();
  struct Case {
    const char* what;
    int x, y;
    std::string text;
  };
  const Case cases[] = {
      {"the dungeon button", 38, 295, "Dungeons: from level 5"},
      {"the hero button", 270, 907, "Hero skills: from level 2"},
      {"the gold counter", 70, 40, "Shop: from level 3"},
      {"the diamond counter", 335, 40, "Shop: from level 3"},
  };
  for (const Case& c : cases) {
    Tap(c.x, c.y);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.text}) << c.what;
    EXPECT_FALSE(Popups().HasActivePopup()) << c.what << " opens nothing";
  }
  Screenshot("locked_tap.png");

  // The level counter says what it counts, below it and on the screen (the
  // energy counter opens its refill instead).
  auto* tooltips = UIManager::GetModule<UITooltipModule>();
  Tap(468, 40);
  const auto* shown = tooltips->GetTooltipsWithPath("Prefabs/UI/Tooltips/SimpleTooltipDown");
  ASSERT_TRUE(shown != nullptr && shown->size() == 1u);
  const auto* tip = dynamic_cast<const GenericTooltipData*>(shown->front().get());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->title, "Experience");
  const ui::RectTransform* rect = ui::RectTransform::Of(*tip->gameObject);
  ASSERT_NE(rect, nullptr);
  const engine::Rect screen = tooltips->TargetRootRect();
  const engine::Vec3 at = tip->gameObject->localPosition();
  EXPECT_LE(at.x + rect->rect().xMax(), screen.xMax());
  EXPECT_GE(at.y + rect->rect().yMin(), screen.yMin());
  EXPECT_LE(at.y + rect->rect().yMax(), screen.yMax());
  Screenshot("Experience_counter_tooltip.png");
  tooltips->RemoveAllTooltips();
  EXPECT_FALSE(Popups().HasActivePopup());
}

}  // namespace
