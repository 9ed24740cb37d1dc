#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "app/scripted/PlinkoEvent.h"
#include "core/views/PressFeedback.h"
#include "ecs/Contexts.h"
#include "game/events/plinko/PlinkoRewardStageViewModel.h"
#include "game/events/plinko/PlinkoScriptFunctions.h"
#include "game/events/plinko/PlinkoViews.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/entities/Group.h"
#include "ui/frames/UIBase.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// How the board answers a finger and a blocked ball: the spawner gives and
// springs back, the sink's enemy idles and flinches.
namespace {

class PlinkoBoardFeel : public IslandGameTest {
 protected:
  GameContext& game() { return Contexts::sharedInstance().game(); }
  // One finger event at the pixel, in the next frame.
  void Finger(const char* type, int x, int y) {
    std::vector<engine::ScriptedInput> steps;
    std::string error;
    const int64_t next = engine->time().frameCount + 1;
    ASSERT_TRUE(engine::ParseInputScript(R"([{"frame": )" + std::to_string(next) + R"(, "type": ")" + type +
                                             R"(", "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
                                             "}]",
                                         engine->application().screenHeight, steps, error))
        << error;
    engine->input().SetScript(std::move(steps));
  }
  template <class View>
  std::vector<View*> Views(const entities::Matcher& matcher) {
    std::vector<View*> views;
    for (GameEntity* e : game().GetGroup(matcher).GetEntities<GameEntity>())
      if (e->hasView())
        if (auto* view = dynamic_cast<View*>(e->view().controller.get())) views.push_back(view);
    return views;
  }
  // The spawner under the pixel the other plinko scripts tap.
  PlinkoSpawnerView* MiddleSpawner() {
    PlinkoSpawnerView* nearest = nullptr;
    for (PlinkoSpawnerView* view : Views<PlinkoSpawnerView>(GameMatcher::PlinkoSpawner()))
      if (nearest == nullptr ||
          std::abs(view->gameObject()->position().x) < std::abs(nearest->gameObject()->position().x))
        nearest = view;
    return nearest;
  }
  // The board as its event's entry opens it, settled.
  void EnterBoard() {
    testing_support::StartedPlinkoEvent();
    EnterPlinkoVSF().Execute(nullptr);
    for (int i = 0; i < 600 && !game().hasPlinkoMiniGame(); ++i) Frames(1);
    Frames(90);
  }
  static float Scale(const PlinkoSpawnerView* view) { return view->gameObject()->localScale().x; }
};

TEST_F(PlinkoBoardFeel, EachStageOfTheStripShowsWhatItPays) {
  EnterBoard();
  ASSERT_TRUE(game().hasPlinkoMiniGame());
  Screenshot("plinko_stage_strip.png");
  UIBase* frame = UIManager::GetModule<UIControlModule>()->panelLayer->Find("plinko_panel");
  ASSERT_NE(frame, nullptr);
  engine::GameObject* panel = frame->gameObject();
  const std::vector<PlinkoRewardStageViewModel*> stages = panel->GetComponentsInChildren<PlinkoRewardStageViewModel>();
  ASSERT_EQ(stages.size(), 3u) << "one cell per stage";
  for (const PlinkoRewardStageViewModel* stage : stages) {
    ASSERT_FALSE(stage->Rewards().empty());
    // The stage's own cells, drawn from its seeded draw.
    const std::vector<RewardViewModel*> cells = stage->gameObject()->GetComponentsInChildren<RewardViewModel>();
    EXPECT_EQ(cells.size(), stage->Rewards().size()) << "stage " << stage->Index();
  }
}

TEST_F(PlinkoBoardFeel, ASpawnerGivesUnderAFingerAndTheBlockedSinksEnemyIdlesThenFlinches) {
  EnterBoard();
  ASSERT_TRUE(game().hasPlinkoMiniGame());
  PlinkoSpawnerView* spawner = MiddleSpawner();
  ASSERT_NE(spawner, nullptr);

  // Idle at a blocked sink; the open ones show no enemy.
  int blocked = 0;
  for (PlinkoSinkView* sink : Views<PlinkoSinkView>(GameMatcher::PlinkoSink())) {
    const bool zero = sink->gameEntity()->plinkoSinkMultiplier().multiplier == 0;
    EXPECT_EQ(sink->enemy->activeSelf(), zero);
    if (zero) {
      ++blocked;
      // Its clips move the drawn enemy itself, never a bare holder the board would show as a blank.
      EXPECT_EQ(sink->enemyAnim->gameObject(), sink->enemy.get());
      EXPECT_NE(sink->enemy->GetComponent<engine::SpriteRenderer>(), nullptr);
      EXPECT_TRUE(sink->enemyAnim->IsPlaying(sink->enemyIdleClip)) << "the blocked sink's enemy idles";
    }
  }
  EXPECT_EQ(blocked, 1);

  Finger("down", 300, 78);
  Frames(15);
  EXPECT_NEAR(Scale(spawner), PressFeedback::kPressedScale, 0.01f) << "pressed";
  Finger("up", 300, 78);
  Frames(30);
  EXPECT_NEAR(Scale(spawner), 1, 0.01f) << "released";
  ASSERT_EQ(game().GetGroup(GameMatcher::PlinkoBall()).GetEntities().size(), 1u) << "the tap dropped a ball";

  // With a ball on the board a finger moves nothing.
  Finger("down", 300, 78);
  Frames(15);
  EXPECT_NEAR(Scale(spawner), 1, 0.01f) << "no press while a ball is in play";
  Finger("up", 300, 78);
  Frames(3);

  // Every sink blocked: wherever the ball lands, its enemy flinches.
  for (GameEntity* sink : game().GetGroup(GameMatcher::PlinkoSink()).GetEntities<GameEntity>())
    sink->ReplacePlinkoSinkMultiplier(0);
  Frames(1);
  bool flinched = false;
  for (int i = 0; i < 1500 && !flinched; ++i) {
    Frames(1);
    for (PlinkoSinkView* sink : Views<PlinkoSinkView>(GameMatcher::PlinkoSink()))
      flinched = flinched || sink->enemyAnim->IsPlaying(sink->enemyBlockedClip);
  }
  EXPECT_TRUE(flinched) << "the enemy plays its blocked clip as it catches the ball";
  for (int i = 0; i < 120 && !UIPopupShortcutBase::IsActive("plinko_undo_popup"); ++i) Frames(1);
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("plinko_undo_popup")) << "and the undo is offered";
}

}  // namespace
