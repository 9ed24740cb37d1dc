// The restart in place: the running game goes, "Init" is loaded anew over the
// holding scene, and the whole start-up runs again on the database as it was
// replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "app/reload/FirebaseReloadHelper.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/StartupEvents.h"
#include "framework/utils/Dbg.h"
#include "generated/MetaContext.h"
#include "platform/engine/GameObject.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "screens/SceneTypes.h"

namespace {

// Runs the real start-up to a running game and then the restart over it. Progress is made only by
// running frames, so each wait has a frame limit, and the order of the restart's steps is read
// back from the log.
class Reload : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Init and the contexts are shared by the whole process, so what an earlier test left there
    // must go before a new start.
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    engine().scenes().DestroyAll();
    Dbg::isLoggable = false;
    // The event outlives the test, while handlers subscribed to it capture the test's locals by
    // reference.
    StartupEvents::InitializationCompleted.Clear();
    ServicesTest::TearDown();
  }
  void StartGame() {
    RegisterStartupScenes(engine().scenes());
    InstallSceneFiles(engine::Current());
    ASSERT_NE(engine().scenes().Load("Init"), nullptr);
    // The wait gives up silently at its limit; the assertion after it is what reports a start that
    // got stuck.
    RunUntil([&] { return engine().Find("_Game") != nullptr; });
    ASSERT_NE(engine().Find("_Game"), nullptr);
  }
  void RunUntil(const std::function<bool()>& done) {
    // The condition is tested before each frame, so one that already holds runs none.
    for (int frame = 0; frame < 240 && !done(); ++frame) RunFrames(1);
  }
  // Where each of the chain's lines came, in the order they came.
  std::vector<std::string> ChainLines() const {
    // The bracket in front ties a match to the start of a message: a text with "] Load complete"
    // or "]Load complete" yields "Load complete". The outer loop goes over the log, so the result
    // keeps the log's order and shows a repeated step twice.
    static const char* kLines[] = {"Reload Scene Loaded",
                                   "Init Scene UnLoaded",
                                   "UI Scene UnLoaded",
                                   "Init Scene Loaded",
                                   "Reload Scene UnLoaded",
                                   "Load complete",
                                   "Subscribing to Init.InitializationCompleted",
                                   "Unsubscribing from Init.InitializationCompleted"};
    std::vector<std::string> seen;
    for (const std::string& text : log.texts())
      for (const char* line : kLines)
        if (text.find(std::string("] ") + line) != std::string::npos ||
            text.find(std::string("]") + line) != std::string::npos)
          seen.push_back(line);
    return seen;
  }
};

TEST_F(Reload, TheGameStartsAgainOnTheReplacedDatabaseAndTheCompletionFollowsTheStartUp) {
  StartGame();
  MetaContext& meta = Contexts::sharedInstance().meta();
  meta.ReplacePlayerLevel(4);
  ASSERT_TRUE(GameServices::Save()->SaveAll());
  // What the recover would bring: the game's own records at level 4.
  const DatabaseItems saved = dynamic_cast<DatabaseService*>(AppServices::Persistence())->GetAll();
  // Level 9 is saved so that the database differs from the copy. Finding level 4 at the end then
  // shows that the restored records were the ones read.
  meta.ReplacePlayerLevel(9);
  ASSERT_TRUE(GameServices::Save()->SaveAll());
  dynamic_cast<DatabaseService*>(AppServices::Persistence())->Restore(saved);
  // Level 9 lives on in memory only; the restart must not write it back.
  meta.ReplacePlayerLevel(9);

  int completed = 0;
  int startUps = 0;
  bool startedBeforeCompletion = false;
  StartupEvents::InitializationCompleted.Subscribe(Event<>::Handler::From([&] { ++startUps; }));
  FirebaseReloadHelper::StartReloadGame([&] {
    ++completed;
    // Noted inside the callback, since by the time the test looks the game would be there in
    // either order.
    startedBeforeCompletion = engine().Find("_Game") != nullptr;
  });
  // Taken after the restart was asked for: the old game object stands until frames run, and one
  // frame later the lookup must give something else.
  engine::GameObject* before = engine().Find("_Game");
  RunFrames(1);
  EXPECT_NE(engine().Find("_Game"), before) << "the running game goes";
  RunUntil([&] { return completed > 0; });
  ASSERT_EQ(completed, 1);
  EXPECT_TRUE(startedBeforeCompletion);
  EXPECT_EQ(ChainLines(), (std::vector<std::string>{"Reload Scene Loaded", "Init Scene UnLoaded", "UI Scene UnLoaded",
                                                    "Init Scene Loaded", "Reload Scene UnLoaded", "Load complete",
                                                    "Subscribing to Init.InitializationCompleted",
                                                    "Unsubscribing from Init.InitializationCompleted"}));
  ASSERT_TRUE(Contexts::sharedInstance().meta().hasPlayerLevel());
  EXPECT_EQ(Contexts::sharedInstance().meta().playerLevel().currentLevel, 4);
  EXPECT_EQ(engine().scenes().GetByName("Reload"), nullptr);
  EXPECT_EQ(engine().Find("_Reload"), nullptr) << "the chain's object is gone";
  // Two more frames would expose a completion that fires again.
  RunFrames(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(Reload, AStepWithoutAnOperationStopsTheChainWithSavingOff) {
  StartGame();
  // No "UI" scene to unload.
  engine().scenes().Unload(engine().scenes().GetByName("UI"));
  int completed = 0;
  FirebaseReloadHelper::StartReloadGame([&] { ++completed; });
  // The chain gets as far as the missing scene and stays there: the old game is gone, no new one
  // is started and the completion is not called.
  RunFrames(30);
  EXPECT_TRUE(log.Contains("UI Scene Unload Handle is null"));
  EXPECT_FALSE(log.Contains("UI Scene UnLoaded"));
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(engine().Find("_Game"), nullptr);
}

}  // namespace
