/*
 * Plays a whole dungeon run for each way of ending it and counts the skill timers in the effect
 * context along the way. EnterWithSkills brings the hero in with two skills, Fall and Win drive
 * the run to a result popup, and the test leaves through that popup's own methods. Waiting goes
 * through RunUntil, whose condition may also act on the game, as when it closes popups or cuts
 * down enemies. Back in the main world the count must be zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "game/combat/dungeon_skills/DungeonSkillSystems.h"
#include "generated/EffectContext.h"
#include "generated/EffectMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "screens/combat/dungeon/DungeonResultPopups.h"
#include "screens/combat/dungeon/DungeonStartPopup.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// A dungeon run with the meteor and spark-trail skills, left every way a run
// ends: the skills' timers must end with it, not fire on for the session.
namespace {

// The two revived endings share their first fall and part only after the revive.
enum class Ending { Won, FellAndGaveUp, RevivedThenWon, RevivedFellAgainAndGaveUp };

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct Case {
  const char* name;
  Ending ending;
};

class DungeonExitSkills : public IslandGameTest, public testing::WithParamInterface<Case> {
 protected:
  // Gives null while the popup is not active, and looks up its instance only when it is, so
  // callers can poll this until the popup opens.
  template <class T>
  static T* Shown(const std::string& id) {
    UIPopupLayer* layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
    return layer->IsActive(id) ? layer->Find(id)->Instance()->GetComponent<T>() : nullptr;
  }

  static GameContext& Game() { return Contexts::sharedInstance().game(); }

  // Runs frames until `done`, at most `limit` of them.
  bool RunUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each frame and once after the last: a limit of 200 means at
    // most 200 frames and 201 tests. A condition that is already true costs no frame.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // The world's id alone is not enough, since the hero may be missing or the game state still
  // changing when it already matches.
  bool InWorld(const std::string& id) {
    GameContext& game = Game();
    return game.hasWorld() && game.world().id == id && game.heroEntity() != nullptr &&
           !GameStateContextExtensions::IsChangingGameState(game);
  }

  // Adds up two groups, as a skill's timer may be either component; an entity carrying both would
  // count twice. The first size is taken before the vector is filled again.
  static size_t Timers() {
    std::vector<EffectEntity*> out;
    EffectContext& effects = Contexts::sharedInstance().effect();
    const size_t timed = effects.GetGroup(EffectMatcher::SkillUpdate()).GetEntities(out).size();
    return timed + effects.GetGroup(EffectMatcher::SkillMovementUpdate()).GetEntities(out).size();
  }

  // A failed ASSERT here only returns from this method, so the caller has to check HasFatalFailure
  // before going on.
  void EnterWithSkills() {
    Contexts::sharedInstance().meta().ReplacePlayerLevel(5);
    Frames(10);
    UIViews::Popup::DungeonStart.Show();
    DungeonStartPopup* start = nullptr;
    // The condition also stores the popup it finds, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(RunUntil([&] { return (start = Shown<DungeonStartPopup>("dungeon_start_popup")) != nullptr; }, 200))
        << "the start popup never opened";
    start->EnterDungeon();
    ASSERT_TRUE(RunUntil([&] { return InWorld("dv_world_dungeon"); }, 2000)) << "the dungeon was never entered";
    AddDungeonSkillSystem::AddSkill("dv_skill_meteor", 0);
    Frames(2);
    AddDungeonSkillSystem::AddSkill("dv_skill_spark_trail", 0);
    Frames(2);
    ASSERT_EQ(Timers(), 2u) << "the meteor's and the spark trail's timers";
  }

  // The hero falls; the result popup offers a revive or giving up.
  DungeonFailedPopup* Fall() {
    GameEntity* hero = Game().heroEntity();
    // Only the current health drops to zero; the maximum is carried over.
    hero->ReplaceHealth(0, hero->health().max);
    DungeonFailedPopup* failed = nullptr;
    RunUntil(
        [&] {
          // Another popup may lie on top, so it is closed on the way. If the result popup does not
          // come within the limit, null is returned for the caller to check.
          PassOver(UIViews::Popup::DungeonFailed.Id());
          return (failed = Shown<DungeonFailedPopup>(UIViews::Popup::DungeonFailed.Id())) != nullptr;
        },
        600);
    return failed;
  }

  // The last open popup is taken as the top one; an empty string means that none is open.
  static std::string TopPopup() {
    const std::vector<std::string> open = UIPopupShortcutBase::OpenPopups();
    return open.empty() ? std::string() : open.back();
  }
  // A popup with plain properties is closed through its own Close. For others the cast lookup
  // gives null, and the layer hides whatever is on top without using the id.
  static void CloseTop(const std::string& id) {
    if (auto* popup = Shown<UIPopup<UIPopupProperties>>(id))
      popup->Close();
    else
      UIManager::GetModule<UIControlModule>()->popupLayer->HideTopPopup();
  }

  // The skill choice, or news come over the run, closed as a tap outside
  // does, unless it is the popup waited for.
  void PassOver(const std::string& awaited) {
    // Closes at most one popup per call and then waits for the top to change, so a pile is worked
    // off over repeated calls. The frames spent here run inside the caller's condition and are not
    // counted against its limit.
    const std::string top = TopPopup();
    if (top.empty() || top == awaited) return;
    CloseTop(top);
    RunUntil([&] { return TopPopup() != top; }, 300);
  }

  // Every wave is cut down as it comes, the skill choice between them passed
  // over, until the run is won.
  DungeonCompletedPopup* Win() {
    DungeonCompletedPopup* completed = nullptr;
    std::vector<GameEntity*> enemies;
    RunUntil(
        [&] {
          PassOver(UIViews::Popup::DungeonCompleted.Id());
          // Enemies are looked up afresh on each pass, because new waves add more. Those already
          // dead or at zero health are skipped, so a kill is not repeated while the enemy is still
          // being removed.
          for (GameEntity* enemy :
               Game().GetGroup(GameMatcher::AllOf(GameMatcher::Enemy(), GameMatcher::Health())).GetEntities(enemies))
            if (!enemy->isDied() && enemy->health().current > 0) enemy->ReplaceHealth(0, enemy->health().max);
          completed = Shown<DungeonCompletedPopup>(UIViews::Popup::DungeonCompleted.Id());
          return completed != nullptr;
        },
        20000);
    return completed;
  }
};

TEST_P(DungeonExitSkills, NoSkillTimerOutlivesTheRun) {
  EnterWithSkills();
  if (HasFatalFailure()) return;

  switch (GetParam().ending) {
    case Ending::Won: {
      DungeonCompletedPopup* completed = Win();
      ASSERT_NE(completed, nullptr) << "the run was never won";
      // Winning alone must not end the timers. This also shows that there was something left to
      // clear when the run is left.
      EXPECT_EQ(Timers(), 2u) << "the skills fire until the run is left";
      completed->ClaimAndGoToMain();
      break;
    }
    case Ending::FellAndGaveUp: {
      DungeonFailedPopup* failed = Fall();
      ASSERT_NE(failed, nullptr) << "the fall opened no result popup";
      failed->GiveUp();
      break;
    }
    case Ending::RevivedThenWon:
    case Ending::RevivedFellAgainAndGaveUp: {
      DungeonFailedPopup* failed = Fall();
      ASSERT_NE(failed, nullptr) << "the fall opened no result popup";
      failed->Revive();
      Frames(5);
      // Without this check, a revive that lost the skills would let the final zero pass for the
      // wrong reason.
      ASSERT_EQ(Timers(), 2u) << "the revive gives the held skills back";
      if (GetParam().ending == Ending::RevivedThenWon) {
        DungeonCompletedPopup* completed = Win();
        ASSERT_NE(completed, nullptr) << "the run was never won";
        completed->ClaimAndGoToMain();
      } else {
        // Fall looks for the popup before it runs a frame, so with the first one still active it
        // would return that one at once and the second fall would go untested.
        Frames(60);  // the popup has closed
        failed = Fall();
        ASSERT_NE(failed, nullptr) << "the second fall opened no result popup";
        failed->GiveUp();
      }
      break;
    }
  }

  ASSERT_TRUE(RunUntil([&] { return InWorld("dv_world_main"); }, 3000)) << "the run never led home";
  // The count waits for some frames at home, so a timer that comes back shortly after the arrival
  // is caught as well.
  Frames(120);
  EXPECT_EQ(Timers(), 0u) << "a skill's timer outlived the run";
}

// Each row becomes a test of its own with a fresh game, shown for example as
// NoSkillTimerOutlivesTheRun/Won instead of under a bare index.
INSTANTIATE_TEST_SUITE_P(Endings, DungeonExitSkills,
                         testing::Values(Case{"Won", Ending::Won}, Case{"FellAndGaveUp", Ending::FellAndGaveUp},
                                         Case{"RevivedThenWon", Ending::RevivedThenWon},
                                         Case{"RevivedFellAgainAndGaveUp", Ending::RevivedFellAgainAndGaveUp}),
                         [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

}  // namespace
