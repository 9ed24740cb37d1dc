/*
 * Tests the plinko panel by changing the components of one mini-game entity and running the UI
 * forward. SetUp creates that entity with its ball count, session data and score; a test shows the
 * panel, replaces a component and calls Frames, which first hands the change to the panel's
 * listeners and then lets animations and scrolling play. The panel reacts only to what is put on
 * the entity, since no plinko gameplay system runs. The popup lookups and the panel itself go
 * through the screen control, so the panel is hidden before the entities go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/events/plinko/PlinkoRewardStageViewModel.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/ScreensFixture.h"
#include "screens/events/PlinkoPanel.h"
#include "support/Currencies.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/utils/UIHelper.h"

namespace {

// Six stages make the reward strip wider than its view, which the scrolling test depends on. The
// pool is shared because the tests look at thresholds and not at payouts.
constexpr const char* kPlinkoPanelConfig = R"js({
  "dv_plinko_event": {"PlinkoConfig": {"initialBallAmount": 2, "extraBallCost": [10], "undoCost": [5, 8],
    "progression": [{"requiredPoints": 100, "poolId": "pool", "rewardCount": 1},
                    {"requiredPoints": 150, "poolId": "pool", "rewardCount": 1},
                    {"requiredPoints": 300, "poolId": "pool", "rewardCount": 1},
                    {"requiredPoints": 500, "poolId": "pool", "rewardCount": 1},
                    {"requiredPoints": 800, "poolId": "pool", "rewardCount": 1},
                    {"requiredPoints": 1200, "poolId": "pool", "rewardCount": 1}]}},
  "pool": {"PlinkoRewardConfig": {"rewards": ["#AddCurrency(\"currency\":\"gold\",\"amount\":5)"]}}
})js";

class PlinkoPanelTest : public ScreensTest {
 protected:
  // AddCurrency is registered because the pool's rewards are scripts that call it by name. The
  // session data says one undo was already bought, so the undo price shown is the second one, 8.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kPlinkoPanelConfig));
    testing_support::MakeCurrency(contexts, "gold", 0);
    events = std::make_unique<GameEventSystems>(contexts);
    state = contexts.game().SetPlinkoMiniGame(4, PlinkoMiniGameComponent::Data{0, 1, 7, {}});
    state->AddPlinkoScore(0, 0);
  }
  // The panel is hidden and settled while its entity still exists, and the event systems are
  // released before the contexts they were built on are emptied.
  void TearDown() override {
    control->HidePanel("plinko_panel");
    Settle();
    events.reset();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // Gives null when the layer holds no such panel or one of another type, so callers assert before
  // using it.
  PlinkoPanel* ShowPanel() {
    control->ShowPanel("plinko_panel", nullptr);
    Settle();
    return dynamic_cast<PlinkoPanel*>(control->panelLayer->Find("plinko_panel"));
  }
  // The event systems run once, not once a frame: a pending change is delivered up front and the n
  // frames only give it time to play out.
  void Frames(int n) {
    events->Execute();
    RunFrames(n);
  }
  static ui::RectTransform& Content(PlinkoPanel& panel) { return *panel.rewardsScrollView->content; }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<GameEventSystems> events;
  GameEntity* state = nullptr;
};

// The score is 40 before the panel appears, yet the labels read zero: appearing does not take over
// the current score.
TEST_F(PlinkoPanelTest, AppearingShowsZeroesTheStagesTheBallsAndTheIdleCharacter) {
  state->ReplacePlinkoScore(40, 10);
  PlinkoPanel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->TotalScore(), "0");
  EXPECT_EQ(panel->CurrentScore(), "0");
  EXPECT_EQ(panel->RewardStages(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  const auto stages = Content(*panel).gameObject()->GetComponentsInChildren<PlinkoRewardStageViewModel>(true);
  ASSERT_EQ(stages.size(), 6u);
  EXPECT_EQ(stages[2]->Index(), 2);
  EXPECT_EQ(stages[2]->RequiredScore(), "300");
  EXPECT_EQ(panel->RemainingBalls(), 4);
  EXPECT_FALSE(panel->IsUndoAvailable());
  EXPECT_FALSE(panel->gameObject()->Find("Undo")->activeSelf());
  EXPECT_EQ(panel->UndoCost(), UIHelper::FormatCurrency("diamond", 8));
  EXPECT_TRUE(panel->characterAnim->IsPlaying("PlinkoIdle"));
  // Only the ball count changes; the session data is passed through so that the prices stay as
  // they were.
  contexts.game().ReplacePlinkoMiniGame(3, contexts.game().plinkoMiniGame().sessionData);
  Frames(1);
  EXPECT_EQ(panel->RemainingBalls(), 3);
}

TEST_F(PlinkoPanelTest, TheStripScrollsToTheStageReachedOnlyWhenTheTotalMovesByMoreThanAThousandth) {
  PlinkoPanel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  ui::RectTransform& content = Content(*panel);
  const auto stages = content.gameObject()->GetComponentsInChildren<PlinkoRewardStageViewModel>(true);
  ASSERT_EQ(stages.size(), 6u);
  // The content position that brings a stage into place: the stage's x is taken away, with half
  // its width and a margin of 50 added. Stages further along the strip give lower values.
  auto at = [&](int32_t stage) {
    const ui::RectTransform* rect = stages[static_cast<size_t>(stage)]->gameObject()->GetComponent<ui::RectTransform>();
    return rect->sizeDelta().x * 0.5f - rect->anchoredPosition().x + 50;
  };
  // 160.5 is past 150 but short of 300, so the stage reached has index 1.
  state->ReplacePlinkoScore(160.5, 160.5);
  Frames(40);
  EXPECT_EQ(panel->TotalScore(), "160.5");
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, at(1));
  // The first step moves the total by 0.0005, under the limit; the second changes only the current
  // score; the third moves the total by far more than 0.001.
  struct Step {
    double total, current;
    bool scrolls;
  };
  // From a marked place: only a change of the total above 0.001 moves it.
  for (const Step& s : {Step{160.5005, 0.001, false}, Step{160.5005, 50, false}, Step{520, 0, true}}) {
    SCOPED_TRACE(s.total);
    // Comparing floats exactly works here because an untouched content keeps the very -7 it was
    // given.
    content.SetAnchoredPosition({-7, content.anchoredPosition().y});
    state->ReplacePlinkoScore(s.total, s.current);
    Frames(40);
    EXPECT_EQ(content.anchoredPosition().x == -7, !s.scrolls);
    // The old total follows even when the strip stays where it is.
    EXPECT_DOUBLE_EQ(panel->OldTotal(), s.total);
  }
  // View width minus content width, the furthest left the content may go before empty space would
  // show at its right edge.
  const float lowest =
      panel->rewardsScrollView->gameObject()->GetComponent<ui::RectTransform>()->rect().width - content.rect().width;
  // These two check the layout the test needs: one stage that is reached without the limit and one
  // that is held by it. Without them the comparisons below could pass for the wrong reason.
  ASSERT_LT(lowest, at(1)) << "the second stage scrolls freely";
  ASSERT_GT(lowest, at(5)) << "the last stage lies past the strip's end";
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, std::max(lowest, at(3))) << "520 reaches the fourth stage";
  // Further on the strip stops at its end: the viewport's
  // right edge meets the content's.
  state->ReplacePlinkoScore(5000, 0);
  // 5000 is above the last threshold of 1200, so the target is the last stage, which lies beyond
  // the limit.
  Frames(40);
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, lowest);
  EXPECT_LT(lowest, 0) << "the strip is wider than its view";
}

// A score of zero plays the losing clip and a score above zero the winning one. The snapshot's
// multipliers are left empty because the panel's reaction is checked on the score alone.
TEST_F(PlinkoPanelTest, EachScoredBallCheersOrSulksAndTheUndoFollowsItsSnapshot) {
  PlinkoPanel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  struct Case {
    double score;
    const char* clip;
  };
  for (const Case& c : {Case{0, "PlinkoLose"}, Case{30, "PlinkoWin"}}) {
    SCOPED_TRACE(c.score);
    state->ReplacePlinkoUndoableScore(c.score, OrderedMap<int32_t, int32_t>{});
    Frames(1);
    EXPECT_TRUE(panel->IsUndoAvailable());
    EXPECT_TRUE(panel->gameObject()->Find("Undo")->activeSelf());
    EXPECT_TRUE(panel->characterAnim->IsPlaying(c.clip));
    // Long enough for the clip to end and the idle animation to take over.
    Frames(90);
    EXPECT_TRUE(panel->characterAnim->IsPlaying("PlinkoIdle")) << "back to idle after";
  }
  panel->gameObject()->Find("Undo")->GetComponent<ui::Button>()->onClick.Invoke();
  Settle();
  EXPECT_TRUE(layer->IsActive("plinko_undo_popup"));
  // The popup covers the HUD; the panel is shown again after it.
  control->HidePopup("plinko_undo_popup");
  Settle();
  panel = ShowPanel();
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(panel->IsUndoAvailable());
  // The button's availability hangs on this component, so removing it is enough to withdraw the
  // undo.
  state->RemovePlinkoUndoableScore();
  Frames(1);
  EXPECT_FALSE(panel->IsUndoAvailable());
}

TEST_F(PlinkoPanelTest, TheEyesRestWithoutABallAndStayPutForABallWithoutAView) {
  PlinkoPanel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  engine::GameObject& eyes = *panel->characterEyes;
  // Placed off centre first, so that a return to zero, or the lack of one, can be seen.
  eyes.SetLocalPosition({3, 3, 0});
  Frames(1);
  EXPECT_EQ(eyes.localPosition(), (engine::Vec3{0, 0, 0}));
  // The entity is flagged as a ball but has nothing on screen to look at. Its existence ends the
  // rest pose, and without a position to follow the eyes keep their place.
  contexts.game().CreateEntity()->isPlinkoBall(true);
  eyes.SetLocalPosition({3, 3, 0});
  Frames(1);
  EXPECT_EQ(eyes.localPosition(), (engine::Vec3{3, 3, 0}));
}

}  // namespace
