/*
 * Runs the whole start-up against the engine, the services and a database on disk, and checks what
 * it leaves behind. A test prepares the database, resources or clock first, then loads the "Init"
 * scene and runs frames while the start-up states follow one another, until the object "_Game"
 * with its Game component appears. The results are read from the log, the contexts, the services
 * and the files. Init, the contexts and the completion event are shared by the process, so they
 * are reset between tests and between several starts in one test. Later tests start with
 * unreadable records, unusable databases or a missing data file, and restart a running game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "app/reload/FirebaseReloadHelper.h"
#include "app/reload/ReloadChain.h"
#include "app/save/RawDatabase.h"
#include "app/startup/AppLoadFunnelEventController.h"
#include "app/startup/StartupStates.h"
#include "core/action_queue/InputBlockActions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/StartupEvents.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/TypeName.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/entities/EntityHandle.h"
#include "platform/entities/ICleanupSystem.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ITearDownSystem.h"
#include "platform/localization/LocalizationPackage.h"
#include "platform/ui/EventSystem.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "screens/SceneTypes.h"
#include "screens/splash/SplashScreenViewModel.h"
#include "services/engagement/ab_tests/CrmService.h"
#include "ui/frames/UIBase.h"
#include "ui/frames/UIPopup.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

// Common ground for the start-up tests: it resets the shared state, brings the game up and picks
// facts out of the log. What a test wants the start to read must be written or set before
// StartGame.
class Startup : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Puts Init back to its state before a start; the first test relies on IsInitialized being
    // false here.
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();  // each start-up loads the configuration again
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    // Destroying the scenes runs Init's teardown of both service roots.
    engine().scenes().DestroyAll();
    Dbg::isLoggable = false;
    // Subscribers capture locals of the test by reference and must not outlive it.
    StartupEvents::InitializationCompleted.Clear();
    ServicesTest::TearDown();
  }

  void StartGame() {
    // Loading goes by name, so the scenes and their files have to be registered before "Init" is
    // asked for.
    RegisterStartupScenes(engine().scenes());
    InstallSceneFiles(engine::Current());
    ASSERT_NE(engine().scenes().Load("Init"), nullptr);
    RunUntilGame();
  }
  // The configuration loads a file a frame; bounded so a stuck start fails.
  void RunUntilGame() {
    for (int frame = 0; frame < 120 && !engine().Find("_Game"); ++frame) RunFrames(1);
    engine::GameObject* object = engine().Find("_Game");
    ASSERT_NE(object, nullptr);
    // Points into the running scene: it is good until the scenes are destroyed or the game object
    // goes, and each start sets it again.
    game = object->GetComponent<Game>();
  }

  // Covers everything since the log was last cleared, so a test with several starts clears it in
  // between.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
      if (line.severity == engine::LogSeverity::Error) errors.push_back(line.text);
    return errors;
  }
  // Exactly one error was logged, and it names `what`.
  void ExpectOneErrorNaming(const std::string& what) const {
    const std::vector<std::string> errors = Errors();
    // Fatal because the next line reads errors[0]. It ends this helper only, and the test goes on.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(what), std::string::npos) << errors[0];
  }
  // A database from an earlier run holding `record` as its settings.
  void WriteSettings(const std::string& record) {
    // The service lives for this function only and is gone before the start opens the same
    // database.
    DatabaseService db;
    db.SetData(CorePersistenceService::kRecordKey, record, true);
  }
  std::filesystem::path database() const { return dataDir() / DatabaseService::kFileName; }

  std::vector<std::string> EnteredStates() {
    std::vector<std::string> states;
    for (const auto& line : log.texts())
      if (auto at = line.find("] Entering State"); at != std::string::npos) {
        const auto open = line.rfind('[', at);
        states.push_back(line.substr(open + 1, at - open - 1));
      }
    return states;
  }

  Game* game = nullptr;
};

TEST_F(Startup, RunsEveryStateInOrderIntoTheMainLoop) {
  // Both start at the opposite of what is expected, so a completion event that did not fire fails
  // the test too.
  bool launchedWhenCompleted = true, initializedWhenCompleted = false;
  StartupEvents::InitializationCompleted += engine::Action::From([&] {
    launchedWhenCompleted = GameServices::Save()->isGameLaunched;
    initializedWhenCompleted = Init::IsInitialized();
  });
  EXPECT_FALSE(Init::IsInitialized());
  StartGame();
  EXPECT_EQ(EnteredStates(),
            (std::vector<std::string>{"InitializeApp", "InitializeAppServices", "InitializeGameServices", "LoadUIScene",
                                      "LoadConfigData", "LoadSaveData", "LoadPlayerData", "StartGame"}));
  EXPECT_TRUE(log.Contains("Game Initialization Started"));
  EXPECT_TRUE(Init::IsInitialized());
  EXPECT_FALSE(launchedWhenCompleted);  // subscribers run before saves are switched on
  EXPECT_TRUE(initializedWhenCompleted);
  EXPECT_TRUE(GameServices::Save()->isGameLaunched);
  EXPECT_EQ(engine().application().targetFrameRate, 60);
  EXPECT_TRUE(engine().application().multiTouchEnabled);
  EXPECT_EQ(engine().application().sleepTimeout, engine::kSleepTimeoutNeverSleep);
  // "Initialized Game services" comes after the UI scene was asked for.
  const auto lines = log.texts();
  // Gives the index of the first line holding the text, or the number of lines if there is none. A
  // missing LoadUIScene line therefore cannot come out as the earlier one.
  auto find = [&](const std::string& s) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(s) != std::string::npos) return i;
    return lines.size();
  };
  EXPECT_LT(find("[LoadUIScene] Entering State"), find("Initialized Game services"));
}

TEST_F(Startup, BuildsNoPopupItDoesNotShowOnTheWayToTheIsland) {
  std::set<std::string> shown;
  // Records the id of each popup that opens, from before the start until some frames into play.
  // The event is static and the handler writes to a local, so it is unsubscribed before the test
  // ends.
  const PopupEvent::Handler opened = PopupEvent::Handler::From(
      [&shown](UIPopupLayer*, const PopupEventArgs& args) { shown.insert(args.popupId); }, &shown);
  UIPopupLayer::OnPopupOpen.Subscribe(opened);
  StartGame();
  // Popups that open by themselves shortly after the game appears still count as shown.
  RunFrames(32);
  UIPopupLayer::OnPopupOpen.Unsubscribe(opened);
  UIControlModule* control = UIManager::GetModule<UIControlModule>();
  ASSERT_NE(control, nullptr);
  // Built with the scene as they must be: the airdrop popup listens to its
  // timer, the settings popup wires its switches when the start-up completes.
  const std::set<std::string> builtAtStart = {"airdrop_popup", "settings_popup"};
  std::vector<std::string> unshown;
  // A frame counts against the test if it is a popup, is not on the short list above and was not
  // seen opening.
  for (UIBase* frame : control->gameObject()->GetComponentsInChildren<UIBase>(true))
    if (dynamic_cast<IUIPopup*>(frame) && !builtAtStart.contains(frame->ID()) && !shown.contains(frame->ID()))
      unshown.push_back(frame->ID());
  EXPECT_TRUE(unshown.empty()) << testing::PrintToString(unshown);
  // Keeps the check above from passing merely because the scene has no popups: over 100 frames
  // must be waiting to be built.
  EXPECT_GT(control->deferredFrameCount(), 100u);
}

TEST_F(Startup, ANewInstallHandsItsVersionToTheTestSyncAndLoadsTheDefaultContent) {
  // Set before the start, since the sync reads the version while the services come up.
  engine().application().version = "1.2";
  StartGame();
  auto* crm = dynamic_cast<CrmService*>(AppServices::CrmService());
  ASSERT_NE(crm, nullptr);
  EXPECT_EQ(crm->LastSyncUserData(),
            (Json{{"is_first_install", true}, {"app_version", "1.2"}, {"app_version_numeric", 100019999}}));
  // With no stored assignment there is no variant key to hand on.
  EXPECT_TRUE(log.Contains("Variant List: null"));
  EXPECT_NE(Contexts::sharedInstance().config().startingChapterEntity(), nullptr);
  for (const auto& line : log.lines()) EXPECT_NE(line.severity, engine::LogSeverity::Error) << line.text;
}

// A later start reads the stored assignment: a data test's variant key
// goes to the configuration loader, a variant without one adds nothing.
TEST_F(Startup, AStoredDataTestHandsItsVariantKeyToTheConfiguration) {
  // Builds two joined tests, both marked as data tests. The variant of the first carries the key
  // "totems", that of the second carries nothing.
  ParticipationMap tests;
  auto store = [&](const std::string& test, const std::string& variant, const Json& variantData) {
    ParticipantAbtest participation;
    participation.abtest.Key = test;
    participation.abtest.Data = Json{{"data-test", true}};
    participation.variant.emplace();
    participation.variant->Key = variant;
    participation.variant->Data = variantData;
    participation.Status = ParticipantStatus::Joined;
    tests.Put(test, participation);
  };
  store("dv-order-test-2", "dv-ot2-totems", Json{{"variant-key", "totems"}});
  store("dv-ad-test", "dv-at-ct", Json::object());
  // The map is stored as text inside the record, so it is dumped once by itself and again as part
  // of the record.
  WriteSettings(Json{{"is_accepted", "true"}, {"crm_persistence", tests.ToJson().dump()}}.dump());
  StartGame();
  EXPECT_TRUE(log.Contains("Variant List: totems")) << testing::PrintToString(log.texts());
  // A comma after "totems" would mean that the variant without a key had added an entry of its
  // own.
  EXPECT_FALSE(log.Contains("Variant List: totems,"));
  EXPECT_TRUE(AppServices::CrmService()->IsInThisVariant("dv-order-test-2", "dv-ot2-totems"));
}

TEST_F(Startup, ANewPlayerStartsFromTheDefaultContentAndIsSavedOnceLaunched) {
  StartGame();
  MetaContext& meta = Contexts::sharedInstance().meta();
  EXPECT_TRUE(meta.isIntro());
  EXPECT_EQ(meta.playerLevel().currentLevel, 1);
  // Looked up by id, as the default content is expected to create an entity for each of these
  // currencies.
  for (const char* currency : {"gold", "energy", "xp"})
    EXPECT_NE(ContextsExtensions::GetEntityWithUniqueId(meta, currency), nullptr) << currency;
  EXPECT_TRUE(meta.hasAirdropTimer());
  EXPECT_TRUE(meta.hasDungeonProgression());
  // Asked for after the start has completed, when isGameLaunched is on.
  GameServices::Save()->SaveAll();
  // The player's record must now be in the store, which began without one.
  EXPECT_TRUE(AppServices::Persistence()->Has("meta_data"));
  for (const auto& line : log.lines()) EXPECT_NE(line.severity, engine::LogSeverity::Error) << line.text;
}

TEST_F(Startup, AQuickStartWaitsAMomentAfterThePlayerDataAndALateOneGoesOnAtOnce) {
  struct Case {
    double startedSecondsAgo;
    int minFrames;
    int maxFrames;
  };
  // 0.35 s of 1/60 s frames; the state after it needs a frame of its own.
  for (const Case& c : {Case{0, 21, 23}, Case{3.25, 0, 1}}) {
    SCOPED_TRACE(c.startedSecondsAgo);
    // SetUp ran once for the test, so the second round has to clear the first one's scenes and
    // shared state itself.
    engine().scenes().DestroyAll();
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();
    // Without this the second round would find the first round's LoadPlayerData line at once and
    // count its frames from the wrong moment.
    log.Clear();
    // The clock is set before Init loads, so that the start measures itself against this time.
    engine().time().realtimeSinceStartup = c.startedSecondsAgo;
    RegisterStartupScenes(engine().scenes());
    InstallSceneFiles(engine::Current());
    ASSERT_NE(engine().scenes().Load("Init"), nullptr);
    int frame = 0;
    for (; frame < 120 && !log.Contains("[LoadPlayerData] Entering State"); ++frame) RunFrames(1);
    // Counting begins when the player data state is entered, which leaves the varying time of the
    // configuration out of the measure.
    int waited = 0;
    for (; waited < 120 && !engine().Find("_Game"); ++waited) RunFrames(1);
    EXPECT_GE(waited, c.minFrames);
    EXPECT_LE(waited, c.maxFrames);
  }
}

TEST_F(Startup, QueuedInputBlocksReachTheUIScenesBlocker) {
  StartGame();
  auto* blocker = UIManager::GetModule<InputBlockerUIModule>();
  ASSERT_NE(blocker, nullptr);
  // Started by hand and not through the queue, so the effect on the blocker shows without running
  // a frame.
  BlockInputAction block;
  block.Start();
  EXPECT_EQ(blocker->inputBlock(), 1);
  UnblockInputAction unblock;
  unblock.Start();
  // The unblock takes back exactly the one block, from 1 to 0.
  EXPECT_EQ(blocker->inputBlock(), 0);
}

TEST_F(Startup, QueuedBasePanelsComeFromTheirAssetAndAMissingOneIsAnError) {
  StartGame();
  UIPanelLayer& panels = *UIManager::GetModule<UIControlModule>()->panelLayer;
  SetBasePanelsAction("PanelBases/Meta", true).Start();
  EXPECT_TRUE(panels.BasePanelIds().contains("currency_panel"));
  // No errors so far, so the single error expected below can only come from the missing asset.
  EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
  SetBasePanelsAction("PanelBases/Nowhere", true).Start();
  ExpectOneErrorNaming("No panel base at PanelBases/Nowhere");
  // A failed request leaves the panels of the previous one in place.
  EXPECT_TRUE(panels.BasePanelIds().contains("currency_panel"));
}

TEST_F(Startup, KeepsItsOwnEventSystemOnlyWhenNoOtherExists) {
  StartGame();
  const auto active = ui::EventSystem::ActiveIn(engine());
  ASSERT_EQ(active.size(), 1u);
  // With no rival present the one active event system is the one the start-up brought along, still
  // switched on.
  EXPECT_EQ(active[0]->gameObject()->name(), "EventSystem");
  EXPECT_TRUE(active[0]->gameObject()->activeSelf());
}

TEST_F(Startup, DestroysItsOwnEventSystemWhenAnotherIsThere) {
  ui::EventSystem* other = nullptr;
  engine().scenes().Register("Other", [&](engine::Scene&) {
    engine::GameObject* object = engine::GameObject::Create("OtherEventSystem");
    other = object->AddComponent<ui::EventSystem>();
    // Moved out of its scene so that it survives the loading of "Init" and is there when the
    // start-up looks for others.
    engine().scenes().DontDestroyOnLoad(object);
  });
  ASSERT_NE(engine().scenes().Load("Other"), nullptr);
  StartGame();
  const auto active = ui::EventSystem::ActiveIn(engine());
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0], other);
  // Goes through the root objects of the loaded scenes, because being absent from the active list
  // could also mean merely switched off.
  for (size_t i = 0; i < engine().scenes().sceneCount(); ++i)
    for (engine::GameObject* root : engine().scenes().GetSceneAt(i)->GetRootGameObjects())
      EXPECT_NE(root->name(), "EventSystem");
}

TEST(LoadConfigDataProgression, IsTheShareOfFilesLoaded) {
  // The files done plus the share of the current one, over the total: (2 + 0.5) / 4 = 0.625. The
  // other two are the ends of the range, 0 / 4 = 0 and (3 + 1) / 4 = 1.
  EXPECT_FLOAT_EQ(LoadConfigDataStartupState::Progression(2, 4, 0.5f), 0.625f);
  EXPECT_FLOAT_EQ(LoadConfigDataStartupState::Progression(0, 4, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(LoadConfigDataStartupState::Progression(3, 4, 1.0f), 1.0f);
}

TEST_F(Startup, SplashShowsProgressAndTheLoadingTerms) {
  struct Report {
    double current, max;
    std::string desc;
  };
  // Filled on changes of the text alone. Current and max are read at that moment, so they must
  // already have been set when the text changes.
  std::vector<Report> reports;
  Init* init = nullptr;
  SplashScreenViewModel* splash = nullptr;
  // A scene of the test's own takes the place of the usual "Init", so that a listener is on the
  // splash screen before the start-up makes its first report.
  engine().scenes().Register("Init", [&](engine::Scene&) {
    splash = engine::GameObject::Create("Splash")->AddComponent<SplashScreenViewModel>();
    splash->AddPropertyChanged(PropertyChangedHandler::From([&](AViewModel*, const PropertyChangedEventArgs& args) {
      if (args.propertyName == "Desc") reports.push_back({splash->Current(), splash->Max(), splash->Desc()});
    }));
    engine::GameObject* entry = engine::GameObject::Create("Init");
    // Kept inactive while Init is added and given its splash screen. Activating it sets the
    // start-up going, and the first report needs the splash screen to be there.
    entry->SetActive(false);
    init = entry->AddComponent<Init>();
    init->splashScreen = splash;
    entry->SetActive(true);
    // The first report arrived while the entry object was being created.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].current, 1);
    EXPECT_EQ(reports[0].max, 8);
    EXPECT_EQ(reports[0].desc, *LocalizationPackage::GetTranslation("UI/init/loading_1"));
  });
  // The start-up loads a scene of this name; an empty one is enough for the progress texts.
  engine().scenes().Register("UI", [](engine::Scene&) {});
  ASSERT_NE(engine().scenes().Load("Init"), nullptr);
  // A start this quick waits 0.35 s before the game starts.
  RunFrames(80);

  struct Case {
    float current;
    const char* term;  // null: the text stays as it was
  };
  // The text changes at whole steps and holds in between: 2 and 4.9 both show loading_3, while 5
  // moves on to loading_4. Past the maximum of 8, as with 9 and 12, the number still moves but the
  // text stays.
  const Case cases[] = {{1.5f, "UI/init/loading_1"},
                        {2, "UI/init/loading_3"},
                        {4.9f, "UI/init/loading_3"},
                        {5, "UI/init/loading_4"},
                        {7, "UI/init/loading_5"},
                        {9, nullptr},
                        {12, nullptr}};
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->gameObject()->activeSelf());  // closed and faded out at the end
  for (const Case& c : cases) {
    // Read before the report, as the expected value for the cases without a term.
    const std::string before = splash->Desc();
    // Called directly once the start is over, so the mapping from number to text is tested apart
    // from the states that normally report.
    init->OnProgression({c.current, 8});
    EXPECT_EQ(splash->Current(), c.current);
    EXPECT_EQ(splash->Desc(), c.term ? *LocalizationPackage::GetTranslation(c.term) : before) << c.current;
  }
}

TEST_F(Startup, MainLoopRunsItsEntriesInTheirFixedOrder) {
  StartGame();
  ASSERT_NE(game, nullptr);
  std::vector<std::string> names;
  for (const auto& system : game->systems().systems()) {
    // typeid on a reference to the object gives its actual class; on the pointer it would give
    // only the declared type.
    const entities::ISystem& one = *system;
    names.push_back(SimpleTypeName(typeid(one)));
  }
  // Systems run in this order within a frame, so moving an entry changes which of them see a
  // change in the same frame. The event systems come before the cleanup systems, and the action
  // queue comes last. Adding, removing or moving a system means changing this list with it.
  const std::vector<std::string> expected = {"GameStateSystems",
                                             "SceneSystems",
                                             "DragInputSystem",
                                             "TapInputSystem",
                                             "InitializeGameSystem",
                                             "StartCurrencyRechargeSystem",
                                             "CurrencyRechargeSystem",
                                             "AddEnergySystem",
                                             "InfiniteCurrencyTimerSystem",
                                             "RefreshEnergyAdChancesSystem",
                                             "ExecuteTokenPieceSystem",
                                             "OnCampUnlockedTriggerSystem",
                                             "OnPlayerLevelTriggerSystem",
                                             "OnProductPurchasedTriggerSystem",
                                             "OnItemsTriggerSystem",
                                             "OnBuildingUnlockProgressionTriggerSystem",
                                             "OnBoostedSpawnTimeTriggerSystem",
                                             "OnFeatureUnlockTriggerSystem",
                                             "FlashOfferSystem",
                                             "InGameEventSystems",
                                             "ChapterSystems",
                                             "LevelSystems",
                                             "MapSystems",
                                             "DailyRewardSystems",
                                             "FundSystems",
                                             "IslandPassSystems",
                                             "SeasonPassBonusSystem",
                                             "SeasonPassStatusSystem",
                                             "ShopSystems",
                                             "ShowSpecialOffersSystem",
                                             "TaskSystems",
                                             "UnlockMultiOrderSystem",
                                             "GoldenTVSystem",
                                             "UnlockFortuneWheelSystem",
                                             "RefreshFortuneWheelSystem",
                                             "CreateChainOffersSystem",
                                             "ChainOfferStatusSystem",
                                             "DungeonEventProgressionSystem",
                                             "ClaimDungeonEventRewardSystem",
                                             "PirateOfferSystems",
                                             "OfferRotationSystem",
                                             "PlinkoSystems",
                                             "BalloonSystems",
                                             "CreateUserSegmentationSystem",
                                             "RoadBoardSystems",
                                             "RadioStationSystem",
                                             "DarkestDungeonSystems",
                                             "EnteringTransitionGameStateSystem",
                                             "EnteredTransitionGameStateSystem",
                                             "SkipTimerSystem",
                                             "TimerSystem",
                                             "AirdropTimerSystem",
                                             "CameraDraggingSystem",
                                             "CameraBoundsSystem",
                                             "CameraShakeSystem",
                                             "CameraMoveSystem",
                                             "CameraSizeSystem",
                                             "CameraSystem",
                                             "VFXPositionSystem",
                                             "ViewSystem",
                                             "GameEventSystems",
                                             "MetaEventSystems",
                                             "QuestEventSystems",
                                             "ContextUISystem",
                                             "GameCleanupSystems",
                                             "MetaCleanupSystems",
                                             "InputCleanupSystems",
                                             "EffectCleanupSystems",
                                             "ActionQueueSystem"};
  EXPECT_EQ(names, expected);
}

// Throws in its first six frames and works from the seventh on, while counting how often the main
// loop still reaches its cleanup and teardown.
struct Failing final : entities::IExecuteSystem, entities::ICleanupSystem, entities::ITearDownSystem {
  explicit Failing(int& tearDownCount) : tearDowns(tearDownCount) {}
  int frames = 0, cleanups = 0;
  int& tearDowns;  // outlives the system, which goes with the game object
  void Execute() override {
    // Incremented before the comparison, so frames 1 to 6 throw and frame 7 is the first to
    // return.
    if (++frames <= 6) throw std::runtime_error("system broke");
  }
  void Cleanup() override { ++cleanups; }
  void TearDown() override { ++tearDowns; }
};

TEST_F(Startup, FourFailingFramesAreReportedThenOnlyLogged) {
  StartGame();
  ASSERT_NE(game, nullptr);
  int tearDowns = 0;
  // The game's systems own the object from here on, so the reference holds only until the game
  // object is destroyed below.
  Failing& failing = game->systems().Add(std::make_unique<Failing>(tearDowns));
  // Leaves only the lines of the seven frames that follow to be counted.
  log.Clear();
  RunFrames(7);
  int unhandled = 0, logged = 0;
  for (const auto& line : log.texts()) {
    // An exception that leaves the main loop is reported by the engine with the object's name; one
    // the loop catches is logged in the loop's own words. Six failures split into 4 of the first
    // kind and 2 of the second.
    if (line.find("Update of a component on \"_Game\" failed: system broke") != std::string::npos) ++unhandled;
    if (line.find("Systems failed in this frame: system broke") != std::string::npos) ++logged;
  }
  EXPECT_EQ(unhandled, 4);
  EXPECT_EQ(logged, 2);
  EXPECT_EQ(game->numberOfExceptions(), 6);
  // Read before the game is destroyed, because the system goes with it. The teardown count is a
  // local of the test and can be read afterwards.
  EXPECT_EQ(failing.cleanups, 1);  // only the frame that did not throw cleaned up

  engine().DestroyImmediate(game->gameObject());
  EXPECT_EQ(tearDowns, 1);
}

TEST_F(Startup, FunnelStepsGoOutOnePerFrameOnceTheFrameworkIsUp) {
  StartGame();
  AppLoadFunnelEventController* funnel = AppLoadFunnelEventController::Instance();
  ASSERT_NE(funnel, nullptr);
  // The start itself may have left steps waiting, so the expected length is counted from here and
  // not from zero.
  const size_t queued = funnel->queuedSteps();
  funnel->AddStep("a");
  funnel->AddStep("b");
  funnel->AddStep("c");
  // Each frame must take exactly one step. With 2 steps waiting beforehand, the loop would see 5,
  // 4, 3, 2 and 1, and the check after it 0.
  for (size_t left = queued + 3; left > 0; --left) {
    EXPECT_EQ(funnel->queuedSteps(), left);
    RunFrames(1);
  }
  EXPECT_EQ(funnel->queuedSteps(), 0u);
}

std::string ReadStartupFile(const std::filesystem::path& path) {
  // Opened as binary so that databases compare byte for byte. A file that cannot be opened reads
  // as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A setting its reader cannot read counts as absent; the record it came in
// is kept aside as it was, and the start goes on.
struct HostileSetting {
  const char* key;
  // Already JSON text, placed in the record as a string: "\"yes\"" stands for the five characters
  // of a quoted yes, and the record's own dump quotes them once more.
  const char* text;  // the stored JSON text of the value
};
// Found by GoogleTest when it prints a parameter, so that failures name the key and not the bytes
// of the struct.
void PrintTo(const HostileSetting& c, std::ostream* out) { *out << c.key; }

class StartupWithHostileSetting : public Startup, public testing::WithParamInterface<HostileSetting> {};

TEST_P(StartupWithHostileSetting, ReadsAsAbsentKeepsTheRecordAsideAndStarts) {
  Json record = Json::object();
  record["is_accepted"] = "true";
  // Written after is_accepted, so the case that spoils is_accepted itself replaces the good value
  // set above.
  record[GetParam().key] = GetParam().text;
  // Kept to compare with the copy set aside, which must match it character for character.
  const std::string text = record.dump();
  WriteSettings(text);
  StartGame();
  ExpectOneErrorNaming("\"" + std::string(GetParam().key) + "\"");
  // Also ends the game's services before the database file is opened directly.
  engine().scenes().DestroyAll();  // saves
  testing_support::RawDatabase raw(database());
  const auto rows = raw.Rows();
  ASSERT_TRUE(rows && rows->contains(CorePersistenceService::kUnreadableRecordKey));
  // The copy is stored as a JSON string holding the old record's text, so one parse gives that
  // text back.
  EXPECT_EQ(Json::parse(rows->at(CorePersistenceService::kUnreadableRecordKey).data).get<std::string>(), text);
}

INSTANTIATE_TEST_SUITE_P(
    EveryReader, StartupWithHostileSetting,
    testing::Values(HostileSetting{"disable_ads", "\"yes\""}, HostileSetting{"user_id_key", "5"},
                    HostileSetting{"install_date", "\"yesterday\""}, HostileSetting{"is_accepted", "[1]"},
                    HostileSetting{"is_notifications_enabled", "\"on\""},
                    HostileSetting{"rewardedSurveys", "{\"a\": 1}"}, HostileSetting{"showedSurveys", "not json"},
                    HostileSetting{"is_music_enabled", "7"}, HostileSetting{"is_effects_enabled", "\"x\""}),
    [](const testing::TestParamInfo<HostileSetting>& p) { return std::string(p.param.key); });

// A database the game cannot use is kept aside whole and a new one starts.
class StartupWithUnusableDatabase : public Startup,
                                    public testing::WithParamInterface<testing_support::UnusableTable> {};

TEST_P(StartupWithUnusableDatabase, KeepsItAsideAndStartsAfresh) {
  // Gives the database a proper record first, so the damage is done to a file the game itself had
  // written.
  WriteSettings(R"({"is_accepted": "true"})");
  {
    // In a block of its own, so that the connection is closed before the bytes are read and the
    // game opens the file.
    testing_support::RawDatabase raw(database());
    std::string error;
    ASSERT_TRUE(raw.Exec(GetParam().sql, &error)) << error;
  }
  // Taken after the damage and before the start: this is the state the copy set aside has to
  // match.
  const std::string spoiled = ReadStartupFile(database());
  StartGame();
  ExpectOneErrorNaming("gameDB");
  EXPECT_EQ(ReadStartupFile(dataDir() / "gameDB.corrupt"), spoiled);
}

// One test per entry of the shared list of unusable tables, named after the entry.
INSTANTIATE_TEST_SUITE_P(Tables, StartupWithUnusableDatabase, testing::ValuesIn(testing_support::UnusableTables()),
                         [](const testing::TestParamInfo<testing_support::UnusableTable>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(Startup, FoldersInPlaceOfTheDatabaseOrThePreferencesAreKeptAsideWhole) {
  struct Case {
    const char* file;
  };
  for (const Case c : {Case{"gameDB"}, Case{"prefs.json"}}) {
    SCOPED_TRACE(c.file);
    // A folder stands where a file is expected, and the note inside shows whether the contents
    // moved along with it.
    std::filesystem::create_directories(dataDir() / c.file);
    // The temporary stream is closed at the end of the statement, so the note is on disk before
    // the start.
    std::ofstream(dataDir() / c.file / "note") << "kept";
    log.Clear();
    // Done after the log is cleared, so that an error about the preferences is among those counted
    // below.
    engine().prefs().Open(dataDir() / "prefs.json");  // as the engine does when it starts
    StartGame();
    ExpectOneErrorNaming(c.file);
    EXPECT_EQ(ReadStartupFile(dataDir() / (std::string(c.file) + ".corrupt") / "note"), "kept");
    // The next round needs a fresh start in the same data folder, where the first round's folder
    // has already been moved aside.
    engine().scenes().DestroyAll();
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();
  }
}

// A start after the first: the last run's services and scenes gone, its database kept.
void Restart(testing_support::LogCapture& log) {
  // The scenes go first, because destroying them tears down the services while Init and the
  // contexts are still as the game left them. The log is cleared last, so lines from that teardown
  // do not count towards the next start.
  engine::Current().scenes().DestroyAll();
  Init::ResetForTests();
  Contexts::sharedInstance().Reset();
  log.Clear();
}

// A player record nested 100,000 deep (200 KB): reading, copying or writing
// it out whole would recurse past the stack. It is kept aside like any
// record that does not read, the start reaches play, and no line quotes it.
TEST_F(Startup, APlayerRecordNested100000DeepIsKeptAsideAndTheGameStarts) {
  // 100,000 opening and as many closing brackets are well-formed JSON, so only the depth makes
  // this record unfit to read.
  const std::string record = std::string(100'000, '[') + std::string(100'000, ']');
  {
    DatabaseService db;
    db.SetData("meta_data", record, true);
  }
  StartGame();
  EXPECT_TRUE(Contexts::sharedInstance().meta().isIntro()) << "a new player";
  // Compared in full: the copy set aside is neither shortened nor rewritten.
  EXPECT_EQ(AppServices::Persistence()->GetData("meta_data.corrupt"), record);
  int named = 0;
  for (const auto& line : log.lines()) {
    // A message that quoted the record would run to 200,000 characters. The failure text is cut to
    // 100 for the same reason.
    EXPECT_LE(line.text.size(), 400u) << line.text.substr(0, 100);
    // Adds 1 for an error that names the record and 0 for other lines, so the problem must be
    // reported once and not at each later read.
    named += line.severity == engine::LogSeverity::Error && line.text.find("meta_data") != std::string::npos;
  }
  EXPECT_EQ(named, 1);
}

// A tutorial record that does not read starts the tutorial from what the
// player record shows done: the flows of its unlocked features, and the flows
// those require; the bytes are kept aside, and the next start keeps both.
TEST_F(Startup, ATutorialRecordThatDoesNotReadTakesUpTheFlowsThePlayerRecordShowsDone) {
  // A first run writes a genuine player record, which is then altered in one place; the rest must
  // stay readable for the test to say anything about the tutorial.
  StartGame();
  GameServices::Save()->SaveAll();
  Restart(log);
  {
    DatabaseService db;
    Json player = Json::parse(*db.GetData("meta_data"));
    // Becomes an object holding MetaFeatureUnlock, whose unlockedFeatures is a list with the one
    // name "Pet".
    player["featureUnlock"] = {{"MetaFeatureUnlock", {{"unlockedFeatures", {"Pet"}}}}};
    db.SetData("meta_data", player.dump(), false);
    // Cut off in the middle of an object, so it cannot be parsed, while the player record beside
    // it can.
    db.SetData("tutorial", "{\"data\": garbage", true);
  }
  // The first start rebuilds the progress and reports the bad record. The second must read back
  // what was stored, with no error and the same flows completed.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    StartGame();
    TutorialService* tutorial = GameServices::Tutorial();
    // The unlocked feature "Pet" shows "pets" as done and, through its requirement, "swipe".
    // Nothing points to "mounts", so it stays open.
    EXPECT_TRUE(tutorial->IsFlowCompleted("pets"));
    EXPECT_TRUE(tutorial->IsFlowCompleted("swipe")) << "the flow \"pets\" requires";
    EXPECT_FALSE(tutorial->IsFlowCompleted("mounts"));
    EXPECT_EQ(AppServices::Persistence()->GetData("tutorial.corrupt"), "{\"data\": garbage");
    // A second copy would mean that the record rebuilt on the first start could not be read
    // either.
    EXPECT_FALSE(AppServices::Persistence()->Has("tutorial.corrupt2"));
    if (start == 1) {
      ExpectOneErrorNaming("The save record tutorial (");
    } else {
      EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
    }
    // Tears down the running game, and with the database kept its progress is there for the next
    // start.
    Restart(log);
  }
}

// The index names a file that is not there: loading the rest would start a
// game whose next save drops every record of the missing file.
class StartupWithMissingDataFile : public Startup {
 protected:
  // Prepares the data, loads "Init" and runs a fixed 60 frames, since waiting for the game would
  // fail here by design. Returns the Init component, or null if its object is gone, which the
  // callers check first.
  Init* StartWithoutOneFile() {
    const std::filesystem::path resources = dataDir() / "resources";
    // The index is changed in a copy inside the test's data folder, so the resources other tests
    // use stay as they are.
    std::filesystem::copy(engine().resources().root(), resources, std::filesystem::copy_options::recursive);
    engine().resources().SetRoot(resources);
    Json index = Json::parse(ReadStartupFile(resources / "Data" / "Index.json"));
    // Goes in as the third entry, so two files load before the missing one and the start fails
    // partway through the configuration.
    index["dataFiles"].insert(index["dataFiles"].begin() + 2, "Nowhere");
    std::ofstream(resources / "Data" / "Index.json", std::ios::trunc) << index.dump();
    missing = resources / "Data" / "Nowhere.json";
    WriteSettings(R"({"is_accepted": "true"})");
    // The database's bytes before the start, for comparison after the teardown.
    saved = ReadStartupFile(database());
    RegisterStartupScenes(engine().scenes());
    InstallSceneFiles(engine::Current());
    // Not an ASSERT, because GoogleTest allows those only in functions that return nothing.
    EXPECT_NE(engine().scenes().Load("Init"), nullptr);
    RunFrames(60);
    engine::GameObject* entry = engine().Find("Init");
    return entry ? entry->GetComponent<Init>() : nullptr;
  }
  std::filesystem::path missing;
  std::string saved;
};

TEST_F(StartupWithMissingDataFile, StopsAtTheConfigurationShowsWhyAndSavesNothing) {
  Init* init = StartWithoutOneFile();
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(engine().Find("_Game"), nullptr);
  // The machine stays in the state that failed and goes no further.
  EXPECT_EQ(init->machine().CurrentState(), StartupState::LoadConfigData);
  ExpectOneErrorNaming("Data/Nowhere");
  // The same reason is kept for callers and shown to the player on the splash screen, so both are
  // checked for the file's name.
  EXPECT_NE(Init::StartupError().find("Data/Nowhere"), std::string::npos);
  ASSERT_NE(init->splashScreen.get(), nullptr);
  EXPECT_NE(init->splashScreen->Desc().find("Data/Nowhere"), std::string::npos);
  EXPECT_TRUE(engine().quitRequested()) << "a headless run stops at once";
  engine().scenes().DestroyAll();  // the teardown's save
  // Equal bytes show that the teardown wrote nothing over the player's records with a half-loaded
  // configuration.
  EXPECT_EQ(ReadStartupFile(database()), saved);
}

// A failure sends the machine back to the framework services: those and the
// game services are built anew, the game services, which point into the
// framework services, destroyed first.
TEST_F(StartupWithMissingDataFile, AFailedStartBuildsEveryServiceAgainAndGoesOn) {
  Init* init = StartWithoutOneFile();
  ASSERT_NE(init, nullptr);
  // An empty object is enough: the file named in the index now exists and parses.
  std::ofstream(missing) << "{}";
  // Drops the first attempt's states, so the list below begins with the one entered through the
  // failure event.
  log.Clear();
  // Sent by hand, in place of whatever would ask for another attempt.
  init->machine().SendEvent(StartupStateEvent::Fail);
  RunUntilGame();
  const std::vector<std::string> states = EnteredStates();
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), "Failed");
  EXPECT_EQ(states.back(), "StartGame");
  // The reason kept from the first attempt must not outlive a start that succeeded.
  EXPECT_TRUE(Init::StartupError().empty());
}

}  // namespace

TEST_F(Startup, AStateChangeBehindTheTransitionScreenCompletesInTheMainLoop) {
  StartGame();
  GameContext& game = Contexts::sharedInstance().game();
  // The first game state appears a few frames after the game object; without an active state there
  // is nothing to change from.
  for (int frame = 0; frame < 30 && game.activeGameStateEntity() == nullptr; ++frame) RunFrames(1);
  ASSERT_NE(game.activeGameStateEntity(), nullptr);
  // A change already under way would blur which one the loop below waits for.
  ASSERT_FALSE(GameStateContextExtensions::IsChangingGameState(game));
  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(game, "default");
  // The main island again: it is saved and left, then entered anew.
  next->isLevelGameState(true);
  next->AddLoadWorld("dv_world_main");
  // Resolved again once the frames have run, in place of holding on to the raw pointer through the
  // change.
  const entities::EntityHandle<GameEntity> handle(next);
  int frame = 0;
  for (; frame < 600 && GameStateContextExtensions::IsChangingGameState(game); ++frame) RunFrames(1);
  // Tells a finished change from a loop that ran into its limit.
  EXPECT_LT(frame, 600);
  // The entity asked for has itself become the active state, not just some state of the same kind.
  EXPECT_EQ(game.activeGameStateEntity(), handle.Get());
  EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

namespace {

// The restart in place's lines, in the order they came.
std::vector<std::string> ReloadChainLines(const testing_support::LogCapture& log) {
  std::vector<std::string> seen;
  // The finder gives each line with its position; the positions are dropped, as the order of the
  // list is all that is compared.
  for (const auto& [line, at] : testing_support::FindReloadChain(log.texts())) seen.push_back(line);
  return seen;
}

}  // namespace

TEST_F(Startup, TheGameStartsAgainOnTheReplacedDatabaseAndTheCompletionFollowsTheStartUp) {
  StartGame();
  MetaContext& meta = Contexts::sharedInstance().meta();
  meta.ReplacePlayerLevel(4);
  ASSERT_TRUE(GameServices::Save()->SaveAll());
  // What the recover would bring: the game's own records at level 4.
  const DatabaseItems saved = dynamic_cast<DatabaseService*>(AppServices::Persistence())->GetAll();
  // Makes the stored level differ from the copy, so that level 4 after the restart can only come
  // from the restored records.
  meta.ReplacePlayerLevel(9);
  ASSERT_TRUE(GameServices::Save()->SaveAll());
  dynamic_cast<DatabaseService*>(AppServices::Persistence())->Restore(saved);
  // Level 9 lives on in memory only; the restart must not write it back.
  meta.ReplacePlayerLevel(9);

  int completed = 0;
  int startUps = 0;
  // Starts as false, so it turns true only if the completion finds the new game already there.
  bool startedBeforeCompletion = false;
  StartupEvents::InitializationCompleted.Subscribe(Event<>::Handler::From([&] { ++startUps; }));
  FirebaseReloadHelper::StartReloadGame([&] {
    ++completed;
    startedBeforeCompletion = engine().Find("_Game") != nullptr;
  });
  engine::GameObject* before = engine().Find("_Game");
  RunFrames(1);
  EXPECT_NE(engine().Find("_Game"), before) << "the running game goes";
  // The completion itself ends the wait; 240 frames cap a chain that does not get there.
  for (int frame = 0; frame < 240 && completed == 0; ++frame) RunFrames(1);
  ASSERT_EQ(completed, 1);
  EXPECT_TRUE(startedBeforeCompletion);
  EXPECT_EQ(
      ReloadChainLines(log),
      (std::vector<std::string>{"Reload Scene Loaded", "Init Scene UnLoaded", "UI Scene UnLoaded", "Init Scene Loaded",
                                "Reload Scene UnLoaded", "Load complete", "Subscribing to Init.InitializationCompleted",
                                "Unsubscribing from Init.InitializationCompleted"}));
  ASSERT_TRUE(Contexts::sharedInstance().meta().hasPlayerLevel());
  // Three levels could show up here: 9 from memory, 9 from the second save or 4 from the restored
  // copy. Only 4 means that the contexts were rebuilt from the replaced database.
  EXPECT_EQ(Contexts::sharedInstance().meta().playerLevel().currentLevel, 4);
  EXPECT_EQ(engine().scenes().GetByName("Reload"), nullptr);
  EXPECT_EQ(engine().Find("_Reload"), nullptr) << "the chain's object is gone";
  RunFrames(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(Startup, AStepWithoutAnOperationStopsTheChainWithSavingOff) {
  StartGame();
  // No "UI" scene to unload.
  engine().scenes().Unload(engine().scenes().GetByName("UI"));
  int completed = 0;
  FirebaseReloadHelper::StartReloadGame([&] { ++completed; });
  // The old game goes before the chain reaches the missing scene. With no operation to wait for it
  // stops there, so neither the new game nor the completion comes.
  RunFrames(30);
  EXPECT_TRUE(log.Contains("UI Scene Unload Handle is null"));
  EXPECT_FALSE(log.Contains("UI Scene UnLoaded"));
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(engine().Find("_Game"), nullptr);
}
