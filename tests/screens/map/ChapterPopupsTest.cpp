/*
 * Runs the chapter tasks popup and its reward node against chapter and task entities built by
 * hand. The fixture's helpers create one chapter and any number of available tasks, then open the
 * popup without settling, so a test can look at the rows while they still animate. Reopening after
 * a change to the entities shows which rows leave, which arrive and when the progress bar moves.
 * The remaining tests cover a row hidden twice, paying for a task with the 5 stars from SetUp, and
 * the title of a reward node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/map/ChapterPopups.h"
#include "screens/map/ChapterTaskElements.h"
#include "support/Currencies.h"
#include "ui/previews/ObjectPreview.h"
#include "ui/registry/UIViews.h"

namespace {

UIPopupShortcut<UIPopupProperties> kChapterTasks{"chapter_tasks_popup"};

class ChapterPopupsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    testing_support::MakeCurrency(contexts, "star", 5);
    ChapterTasksPopup::ChapterTasksPopupAnimationCompleted.AddListener(Listener());
  }
  void TearDown() override {
    // The event is static and outlives the fixture object that the listener points to, so the
    // listener must go before the test ends.
    ChapterTasksPopup::ChapterTasksPopupAnimationCompleted.RemoveListener(Listener());
    kChapterTasks.Hide();
    Settle();
    kChapterTasks.ClearShown();
    ScreensTest::TearDown();
  }

  GameEntity* Chapter(const std::string& id, int completed, int total) {
    // The old chapter goes first, so that chapterEntity() has a single chapter to find.
    if (GameEntity* old = contexts.game().chapterEntity()) old->Destroy();
    GameEntity* chapter = contexts.game().CreateEntity();
    chapter->AddUniqueId(id);
    chapter->isChapter(true);
    chapter->AddChapterProgression(completed, total);
    return chapter;
  }
  GameEntity* Task(const std::string& id, int cost) {
    GameEntity* task = contexts.game().CreateEntity();
    task->AddUniqueId(id);
    // Every task is priced in stars, the currency SetUp creates with a balance of 5.
    task->AddChapterTask("task " + id, "star", cost, {}, {}, {}, nullptr);
    task->isChapterTaskAvailable(true);
    return task;
  }
  ChapterTasksPopup* Open() {
    // There is no Settle here on purpose for callers: the checks on running animations and on a
    // locked list need the state right after Show.
    kChapterTasks.Show();
    return Frame<ChapterTasksPopup>("chapter_tasks_popup");
  }
  void Close() {
    kChapterTasks.Hide();
    Settle();
  }
  std::vector<std::string> RowIds(const ChapterTasksPopup& popup) const {
    std::vector<std::string> ids;
    for (size_t i = 0; i < popup.listController->Length(); ++i)
      ids.push_back(popup.listController->Item(i).SceneObject()->GetComponent<UIChapterTaskElement>()->ID());
    return ids;
  }
  UIChapterTaskElement* Row(const ChapterTasksPopup& popup, size_t i) const {
    return popup.listController->Item(i).SceneObject()->GetComponent<UIChapterTaskElement>();
  }
  engine::Event<>::Listener Listener() { return {this, &ChapterPopupsTest::OnAnimationCompleted}; }
  void OnAnimationCompleted() { ++completions; }

  Contexts& contexts = Contexts::sharedInstance();
  int completions = 0;
};

TEST_F(ChapterPopupsTest, AReopeningAnimatesOnlyWhatChanged) {
  Chapter("chapter_1", 2, 10);
  GameEntity* first = Task("a", 1);
  Task("b", 2);
  Task("c", 3);
  ChapterTasksPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(RowIds(*popup), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(popup->barText->text(), "2/10");
  EXPECT_TRUE(
      popup->listController->Item(0).SceneObject()->GetComponent<engine::Animation>()->IsPlaying("TaskAppeared"));
  Settle();
  EXPECT_EQ(popup->barText->text(), "2/10");
  EXPECT_EQ(Row(*popup, 0)->nameText->text(), "task a");
  Close();

  // Between the two openings task a is finished, the progress goes from 2 to 3 and task d is
  // added, while b and c stay as they were.
  first->isChapterTaskAvailable(false);
  first->isChapterTaskCompleted(true);
  contexts.game().chapterEntity()->ReplaceChapterProgression(3, 10);
  Task("d", 4);
  // The first opening may have raised the event too, so the count restarts and covers the second
  // opening alone.
  completions = 0;
  popup = Open();
  EXPECT_EQ(popup->AnimationCount(), 1);
  // The list takes no input while the change plays, and is interactable again once the animation
  // count is back at 0.
  EXPECT_FALSE(popup->listCanvasGroup->interactable());
  // The finished row keeps its place until its animation ends, so the list is a, b, c, d for now
  // and the new row sits at index 3.
  EXPECT_TRUE(Row(*popup, 0)->IsDisappearing());
  EXPECT_TRUE(Row(*popup, 3)->anim->IsPlaying("TaskAppear"));
  EXPECT_EQ(popup->barText->text(), "2/10");  // the bar runs up after the popup has appeared
  Settle();
  EXPECT_EQ(popup->AnimationCount(), 0);
  EXPECT_TRUE(popup->listCanvasGroup->interactable());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(RowIds(*popup), (std::vector<std::string>{"b", "c", "d"}));
  // The bar's run goes on past the point where Settle returns, so it gets 120 more frames to reach
  // 3/10.
  RunFrames(120);
  EXPECT_EQ(popup->barText->text(), "3/10");
  Close();

  // A new chapter drops the old rows at once.
  Chapter("chapter_2", 0, 4);
  // Task a needs no removal, since it is already marked completed and no longer available.
  for (const char* id : {"b", "c", "d"}) ContextsExtensions::GetEntityWithUniqueId(contexts.game(), id)->Destroy();
  Task("e", 1);
  popup = Open();
  // Neither the vanished rows nor the new one count as a change to animate, because the popup now
  // shows another chapter.
  EXPECT_EQ(popup->AnimationCount(), 0);
  EXPECT_EQ(RowIds(*popup), (std::vector<std::string>{"e"}));
  EXPECT_EQ(popup->barText->text(), "0/4");
}

TEST_F(ChapterPopupsTest, ARowHiddenTwiceRunsOnlyTheFirstCompletion) {
  Chapter("chapter_1", 0, 2);
  Task("a", 1);
  ChapterTasksPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  UIChapterTaskElement* row = Row(*popup, 0);
  std::vector<int> ran;
  row->Hide([&] { ran.push_back(1); });
  // The second call comes while the row is already disappearing, so its callback is dropped and
  // does not replace or join the first.
  row->Hide([&] { ran.push_back(2); });
  row->AppearedClip();  // the end of an appear does not bring it back
  EXPECT_TRUE(row->anim->IsPlaying("TaskDisappear"));
  // 30 frames let the disappearing clip finish, after which the callback has run, the row is
  // inactive and its disappearing state is cleared.
  RunFrames(30);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_FALSE(row->gameObject()->activeSelf());
  EXPECT_FALSE(row->IsDisappearing());
}

TEST_F(ChapterPopupsTest, TheRowsButtonCompletesOnlyWhatThePlayerCanPay) {
  Chapter("chapter_1", 0, 2);
  // The prices sit on both sides of the balance of 5: a cost of 5 can just be paid, a cost of 6
  // cannot.
  GameEntity* cheap = Task("cheap", 5);
  GameEntity* dear = Task("dear", 6);
  ChapterTasksPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  Settle();
  // The row that cannot be paid is tried first, because a successful completion closes the popup
  // and the rows with it.
  Row(*popup, 1)->Complete();
  EXPECT_FALSE(dear->hasCompleteChapterTask());
  Settle();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("chapter_tasks_popup"));
  Row(*popup, 0)->Complete();
  ASSERT_TRUE(cheap->hasCompleteChapterTask());
  // The request carries a viewport position for its target, which must have been filled in and not
  // left at zero.
  EXPECT_GT(cheap->completeChapterTask().targetViewportPosition.x, 0.0f);
  // The list goes, so the restoration shows in the scene.
  Settle();
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("chapter_tasks_popup"));
}

TEST_F(ChapterPopupsTest, ARewardNodeTakesItsTitleFromTheObjectsInfoOnly) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"gold": {"Info": {"name": "Gold"}}, "bare": {}})"));
  // The node is created straight under the layer, so it is tested without a popup around it.
  engine::GameObject* node = engine().resources().Instantiate("UI/Popups/RewardNode", layer->gameObject());
  ASSERT_NE(node, nullptr);
  auto* reward = node->GetComponent<UIRewardNode>();
  ASSERT_NE(reward, nullptr);
  reward->Set("gold");
  EXPECT_EQ(reward->preview->ObjectID(), "gold");
  EXPECT_EQ(reward->title->text(), "Gold");
  reward->Set("bare");
  EXPECT_EQ(reward->preview->ObjectID(), "bare");
  // "bare" has no Info, so Set changes the preview but leaves the title from the call before.
  EXPECT_EQ(reward->title->text(), "Gold");
}

}  // namespace
