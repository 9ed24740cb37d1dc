/*
 * Presses the buttons of the map panel and the chapter bar and checks where they lead. Each test
 * writes map progression or a chapter into the contexts and then calls Reshow, which hides and
 * shows the panel so that its view models start from the new state. The outcome is read from texts
 * and visible objects, from request entities in the game context, or from which popup is active.
 * Three chapters in a chain, of which just the middle one has a reward, cover the next-chapter
 * popup with a reward, without one and with no next chapter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/map/ChapterPopups.h"
#include "screens/map/ChapterTaskElements.h"
#include "support/Currencies.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/previews/ObjectPreview.h"
#include "ui/registry/UIPanelShortcut.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

// The map's panel and the chapter home page's bar as the UI scene ships
// them: what they show comes from their view models, and their buttons lead
// into the story, its tasks and the chapter that follows.
namespace {

// Level 2 needs 200 points and pays 100 gold. The chapters form a chain from "first" through
// "second" to "last", which names no successor and so ends the story.
constexpr const char* kStoryPanelsConfig = R"json({
  "map_progression": {"MapProgressionConfig": {"levels": [
    {"requirement": 0, "maxPlantLevel": 1},
    {"requirement": 200, "maxPlantLevel": 2, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":100)"}]}},
  "first": {"Info": {"name": "First"}, "ChapterConfig": {"nextChapterId": "second"}},
  "second": {"Info": {"name": "Second"}, "ChapterConfig": {"nextChapterId": "last",
    "rewardScript": "#AddCurrency(\"currency\":\"diamond\",\"amount\":8)"}},
  "last": {"Info": {"name": "Last"}, "ChapterConfig": {}}
})json";

UIPanelShortcut<UIPanelProperties> kChapterPanel{"chapter_panel"};
UIPopupShortcut<UIPopupProperties> kTasksPopup{"chapter_tasks_popup"};
UIPopupShortcut<UIPopupProperties> kNewChapterPopup{"new_chapter_popup"};

class StoryPanelsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    // Both the camp level's reward and the reward of "second" are scripts that call #AddCurrency.
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kStoryPanelsConfig));
    for (const char* id : {"gold", "diamond", "star"}) testing_support::MakeCurrency(contexts, id, 0);
    contexts.meta().SetStats(StatsData{});
    contexts.meta().SetPlayerLevel(1);
  }
  void TearDown() override {
    // Popups and panels are hidden and settled before the contexts are reset, because their view
    // models read from those contexts.
    for (UIPopupShortcut<UIPopupProperties>* popup : {&kTasksPopup, &kNewChapterPopup}) popup->Hide();
    UIViews::Panel::Map.Hide();
    kChapterPanel.Hide();
    Settle();
    for (UIPopupShortcut<UIPopupProperties>* popup : {&kTasksPopup, &kNewChapterPopup}) popup->ClearShown();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // Shown afresh, so its view models read the state as it is now.
  template <class Shortcut>
  engine::GameObject* Reshow(Shortcut& panel, const std::string& id) {
    // Settling between Hide and Show lets the old showing end completely, so that the next one
    // counts as new.
    panel.Hide();
    Settle();
    panel.Show();
    Settle();
    // The result is null if no frame has this id; callers check it after the first Reshow, before
    // they look up any path.
    UIBase* frame = control->panelLayer->Find(id);
    return frame ? frame->gameObject() : nullptr;
  }
  static std::string TextAt(engine::GameObject* root, const std::string& path) {
    engine::GameObject* object = root->Find(path);
    return object ? object->GetComponent<ui::Text>()->text() : "<no " + path + ">";
  }
  static bool Shown(engine::GameObject* root, const std::string& path) {
    engine::GameObject* object = root->Find(path);
    // An object under an inactive parent counts as not shown, and so does a path that does not
    // exist.
    return object != nullptr && object->activeInHierarchy();
  }
  static void Press(engine::GameObject* root, const std::string& path) {
    // The button is found even when it is not visible, which the last chapter's test uses to press
    // a hidden one.
    root->Find(path)->GetComponent<ui::Button>()->Press();
  }
  GameEntity* LoadedChapter(const std::string& id, bool completed) {
    GameEntity* chapter = contexts.game().CreateEntity();
    chapter->AddConfigId(id);
    chapter->AddUniqueId(id);
    chapter->isChapter(true);
    // A completed chapter stands at 2/2 and an open one at 1/2, so the progress agrees with the
    // completed flag.
    chapter->AddChapterProgression(completed ? 2 : 1, 2);
    chapter->isChapterCompleted(completed);
    return chapter;
  }
  // Counts the entities that carry a chapter state request, so a repeated request would show up as
  // 2.
  size_t ChapterStateRequests() { return contexts.game().GetGroup(GameMatcher::ChapterGameState()).count(); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(StoryPanelsTest, TheMapPanelShowsTheCampsPointsAgainstTheNextLevelAndUpgradesOnceItCan) {
  // Progression is a level index and points: index 0 is shown as camp level 1, and the 150 points
  // are held against the 200 that the next level requires.
  contexts.meta().SetMapProgression(0, 150);
  engine::GameObject* panel = Reshow(UIViews::Panel::Map, "map_panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(panel, "Camp/Level"), "Camp level 1");
  EXPECT_EQ(TextAt(panel, "Camp/Points/Label"), "150/200");
  EXPECT_EQ(TextAt(panel, "Camp/Reward/Amount"), "100");
  EXPECT_TRUE(Shown(panel, "Camp/Reward"));
  EXPECT_FALSE(Shown(panel, "Upgrade"));
  EXPECT_FALSE(Shown(panel, "Max"));

  // Enough points: the upgrade shows, raises the main badge and asks for the next area.
  contexts.meta().ReplaceMapProgression(0, 230);
  panel = Reshow(UIViews::Panel::Map, "map_panel");
  // Points above the requirement are shown as they are, not capped at 200.
  EXPECT_EQ(TextAt(panel, "Camp/Points/Label"), "230/200");
  ASSERT_TRUE(Shown(panel, "Upgrade"));
  EXPECT_TRUE(Shown(panel, "Camp/Picture/Badge"));
  Press(panel, "Upgrade");
  std::vector<GameEntity*> requests;
  contexts.game().GetGroup(GameMatcher::UnlockMapArea()).GetEntities(requests);
  ASSERT_EQ(requests.size(), 1u);
  // The request names the level to reach, so from index 0 it asks for index 1.
  EXPECT_EQ(requests[0]->unlockMapArea().index, 1);

  // The last level: nothing more to reach, so no reward and no upgrade.
  contexts.meta().ReplaceMapProgression(1, 30);
  panel = Reshow(UIViews::Panel::Map, "map_panel");
  // Index 1 is the last of the two configured levels, so its 30 points have no requirement to be
  // measured against.
  EXPECT_EQ(TextAt(panel, "Camp/Level"), "Camp level 2");
  EXPECT_FALSE(Shown(panel, "Camp/Reward"));
  EXPECT_FALSE(Shown(panel, "Upgrade"));
  EXPECT_TRUE(Shown(panel, "Max"));
}

TEST_F(StoryPanelsTest, TheMapPanelsStoryButtonAsksForTheChapterScreenOnce) {
  contexts.meta().SetMapProgression(0, 0);
  engine::GameObject* panel = Reshow(UIViews::Panel::Map, "map_panel");
  ASSERT_NE(panel, nullptr);
  Press(panel, "Story");
  EXPECT_EQ(ChapterStateRequests(), 1u);
  Press(panel, "Story");  // the change already under way
  // The first request is still in the context, and the second press must not add another.
  EXPECT_EQ(ChapterStateRequests(), 1u);
}

TEST_F(StoryPanelsTest, TheChapterBarOpensTheTasksUntilTheStoryEnds) {
  GameEntity* chapter = LoadedChapter("first", false);
  engine::GameObject* bar = Reshow(kChapterPanel, "chapter_panel");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(TextAt(bar, "Bar/Card/Name"), "First");
  EXPECT_EQ(TextAt(bar, "Bar/Card/Progress/Label"), "1/2");
  Press(bar, "Bar/Tasks");
  Settle();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("chapter_tasks_popup"));
  kTasksPopup.Hide();
  Settle();

  // The last chapter done: no tasks are left to list.
  chapter->Destroy();
  // The bar is not shown again after the chapter is swapped, so the button has to look up the
  // current chapter when it is pressed.
  LoadedChapter("last", true);
  Press(bar, "Bar/Tasks");
  Settle();
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("chapter_tasks_popup"));
}

TEST_F(StoryPanelsTest, TheNextChapterShowsWithWhatFinishingItBrings) {
  GameEntity* chapter = LoadedChapter("first", false);
  engine::GameObject* bar = Reshow(kChapterPanel, "chapter_panel");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(Shown(bar, "Next"));
  Press(bar, "Next");
  Settle();
  auto* popup = Frame<NewChapterPopup>("new_chapter_popup");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(UIPopupShortcutBase::IsActive("new_chapter_popup"));
  ASSERT_TRUE(popup->rewardNode);
  EXPECT_TRUE(popup->rewardNode->gameObject()->activeSelf());
  // The popup presents "second", the successor of "first", and the diamond comes from the reward
  // script of "second".
  EXPECT_EQ(popup->rewardNode->preview->ObjectID(), "diamond");
  kNewChapterPopup.Hide();
  Settle();

  // The chapter after "second" gives nothing: no empty node stands there.
  chapter->Destroy();
  // With "second" loaded the popup presents "last", whose config has no reward script.
  LoadedChapter("second", false);
  bar = Reshow(kChapterPanel, "chapter_panel");
  Press(bar, "Next");
  Settle();
  // The pointer from the first opening is used again here, so this relies on the same popup object
  // serving both openings.
  EXPECT_FALSE(popup->rewardNode->gameObject()->activeSelf());
  kNewChapterPopup.Hide();
  Settle();

  // The last chapter has none to look at.
  contexts.game().chapterEntity()->Destroy();
  LoadedChapter("last", false);
  bar = Reshow(kChapterPanel, "chapter_panel");
  EXPECT_FALSE(Shown(bar, "Next"));
  // The button is pressed although it is hidden, to show that the missing successor alone keeps
  // the popup closed.
  Press(bar, "Next");
  Settle();
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("new_chapter_popup"));
}

}  // namespace
