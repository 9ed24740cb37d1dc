/*
 * Plays the island game against an ad network on loopback and checks when a forced advert is
 * announced, held back, taken back, shown and paid for. The fixture reads the SDK key, starts the
 * network, writes its address into the services file and only then starts the game; it can start
 * the same folder again at a later clock, because forced adverts depend on the time since install.
 * The usual path is to move past the start day, make an interstitial due, watch for the countdown,
 * then reach the advert's overlay through the mediation client and press it closed. Frames stand
 * for time at sixty a second, while waits on the network also need real time to pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "IslandGameFixture.h"
#include "PlayerSteps.h"
#include "app/LocalServices.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/combat/dungeons/DungeonViewModel.h"
#include "game/events/in_game_events/InGameEventStatusSystems.h"
#include "game/events/treasure_mine/TreasureMineExtensions.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/services/ads/ads.ecs.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/MediationClient.h"
#include "platform/ads/server/AdNetworkServer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/side/OfferToggleablePanelElements.h"
#include "screens/widgets/InterstitialTooltip.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/InterstitialTooltipData.h"
#include "services/ads/ads_service/AdsService.h"
#include "services/ads/ads_service/AdsSettings.h"
#include "services/ads/mediation/MaxMediationAdapter.h"
#include "support/LocalServer.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

// In seconds, the unit Later adds to the clock. kTwoDays comes to 173,400, ten minutes past two
// full days, so an install stamped slightly late still has two whole days behind it.
constexpr double kDay = 86'400;
// The first run records the install a moment after its clock starts.
constexpr double kTwoDays = 2 * kDay + 600;

// A player past the tutorial on the main island, with the ad network on
// loopback filling every advert. The folder was first played at the
// headless default clock; `Later` starts it again some time after.
class InterstitialGame : public IslandGameTest {
 protected:
  // The order is fixed by what each step needs: the server is built with the key, so the key comes
  // first, and PrepareData asks the server for its url, so the server must exist before the base
  // set-up prepares the game's data.
  void SetUp() override {
    // The network takes the SDK key of the game's settings, read through an
    // engine of its own before the game's starts.
    std::string key;
    {
      // The throwaway engine sits in the same member the game's engine will use, so it is reset
      // below before the base set-up runs.
      engine = std::make_unique<engine::Engine>(engine::EngineConfig{}, std::make_unique<engine::HeadlessBackend>());
      std::string error;
      ASSERT_TRUE(engine->Start(error)) << error;
      key = AdsSettings::Load()->applovinAppId;
      engine.reset();
    }
    // The settings were reached through the first engine; they are reset here so that the game
    // starts without that instance.
    AdsSettings::ResetInstance();
    network = std::make_unique<LocalServer<ads_server::AdNetworkServer>>(key);
    (*network)->SetDuration(0.25);  // short creatives
    IslandGameTest::SetUp();
  }
  // Takes things down in the reverse of their use: the game first, then the local services, and
  // the server last, so that it outlives what talks to it. Configuring with an empty path drops
  // this test's services.json, which the next test must not inherit.
  void TearDown() override {
    IslandGameTest::TearDown();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    network.reset();
  }
  // Writes the files the game starts from. With the tutorial off, prefs.json goes into the data
  // folder; services.json goes into `dir` and gives the network's address as {"ad_network":
  // {"url": ...}}. The services are shut down before being configured again, so that they start
  // from the new file.
  void PrepareData(const std::filesystem::path& data) override {
    if (!withTutorial) std::ofstream(data / "prefs.json") << R"({"tutorial_disabled": 1})";
    const std::filesystem::path file = dir / "services.json";
    std::ofstream(file) << R"({"ad_network": {"url": ")" << network->url() << R"("}})";
    LocalServices::Shutdown();
    LocalServices::Configure(file);
  }
  // The same folder started again `seconds` after its first start.
  void Later(double seconds) {
    // Counted from the default clock, not from the current one: Later(169,200) followed by
    // Later(173,400) leaves the game at 173,400 seconds, not at the sum. The game is restarted, so
    // the tests take their contexts and services after this call.
    clockStart = engine::HeadlessBackend::kDefaultClockStart + seconds;
    Restart();
  }

  AdsHandlerService& Ads() { return *GameServices::AdsHandler(); }
  // The cast is to a reference, so a mediation other than the MAX adapter throws std::bad_cast
  // here instead of handing back null.
  ads::MediationClient& Client() {
    return *dynamic_cast<MaxMediationAdapter&>(*AppServices::Ads()->GetMediation()).client();
  }
  const AdConfigComponent& Config() { return Contexts::sharedInstance().config().adConfig(); }
  StatsData& Stats() { return Contexts::sharedInstance().meta().stats().data; }
  double Gold() { return CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), "gold"); }

  // Frames with real time between them, for the network's thread.
  bool FramesUntil(const std::function<bool()>& done, int frames = 900) {
    // The condition is asked before each frame and once more after the last, so one that already
    // holds costs no frame and 900 frames mean up to 901 calls. Some callers press the overlay's
    // buttons inside the condition, so it must stand being called repeatedly.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine->Frame();
      // Without the pause the frames could run out before the network's thread had answered; 900
      // of them give it at least 0.27 seconds of real time.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }
  bool Announced() { return Ads().Countdown() != nullptr; }
  // Null both when no countdown is running and when the countdown has no object on screen yet, so
  // callers check it before use.
  InterstitialTooltip* Tooltip() {
    const auto& data = Ads().Countdown();
    return data && data->gameObject ? data->gameObject->GetComponent<InterstitialTooltip>() : nullptr;
  }
  // Due now, with an interstitial loaded.
  void MakeDue() {
    // Waiting for the fill first means that a test expecting no countdown can't pass merely
    // because no advert was loaded. A failed ASSERT leaves only this helper: the failure is
    // recorded, but the calling test goes on.
    ASSERT_TRUE(FramesUntil([&] { return AppServices::Ads()->IsInterstitialAvailable(); }))
        << "the network filled no interstitial";
    AdsHandlerService::TriggerInterstitial();
  }
  GameContext& Game() { return Contexts::sharedInstance().game(); }
  // Empty when the game has no world at the moment, which then matches no world id.
  std::string World() { return Game().hasWorld() ? Game().world().id : std::string(); }
  // The id alone is not enough, as it can match while the change of state is still under way; both
  // must hold before a level counts as entered.
  bool Entered(const std::string& world) {
    return World() == world && !GameStateContextExtensions::IsChangingGameState(Game());
  }
  // An island level, entered as its button on the map enters it.
  void EnterIslandLevel(const char* id) {
    // Only asks for the change: the new state is marked as a level and given the world to load,
    // and the caller has to run frames until Entered holds.
    GameEntity* state = GameStateContextExtensions::ChangeGameStateWithTransition(Game(), "map");
    state->isLevelGameState(true);
    state->AddLoadWorld(id);
  }
  // The dungeon's first level, entered through its start popup's model with
  // the ticket a player buys.
  void EnterDungeon() {
    // The ticket is added first because the entry costs one. As with the island levels, the caller
    // runs the frames that carry the entry out.
    CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), "dungeon_ticket", 1);
    engine::GameObject* object = engine::GameObject::Create("dungeon start");
    auto* model = object->AddComponent<DungeonViewModel>();
    model->Initialize(engine::FieldValue());
    ASSERT_TRUE(model->EnterDungeon({}));
    model->Destroy();
  }
  void CloseAll() {
    player_steps::CloseAll([this](int n) { Frames(n); });
  }
  void ReachLevel(int32_t level) {
    player_steps::ReachLevel(level, [this](int n) { Frames(n); });
  }

  std::unique_ptr<LocalServer<ads_server::AdNetworkServer>> network;
  testing_support::LogCapture log;
  bool withTutorial = false;
};

// A new player, with the tutorial on as it comes.
class InterstitialNewPlayer : public InterstitialGame {
 protected:
  // Set in the constructor because PrepareData reads the flag to decide on prefs.json, and by the
  // time a test's body runs that file has been written or left out.
  InterstitialNewPlayer() { withTutorial = true; }
};

// Covers both halves of the rule: the running flow stops the timer, and it also holds back an
// advert that is made due by hand.
TEST_F(InterstitialNewPlayer, TheTimerStandsWhileATutorialFlowRuns) {
  // Back two days later with the first tutorial not finished: it goes on
  // where it was left, and no forced advert comes over it.
  Later(kTwoDays);
  ASSERT_NE(GameServices::Tutorial(), nullptr);
  ASSERT_TRUE(GameServices::Tutorial()->IsTutorialActive()) << "the tutorial goes on";
  EXPECT_FALSE(Ads().CanShowInterstitial());
  const float before = Ads().TimeForNextInterstitial();
  Frames(120);
  // Compared exactly: over two seconds of frames a standing timer must lose nothing at all, not
  // even a rounding's worth.
  EXPECT_EQ(Ads().TimeForNextInterstitial(), before) << "the timer stands";
  MakeDue();
  Frames(30);
  EXPECT_FALSE(Announced());
}

TEST_F(InterstitialGame, TheTimerRunsOnlyFromTheConfiguredDayAfterInstall) {
  // The cases below are worked out for a start on day 2, so a changed config should fail here and
  // not in the middle of them.
  ASSERT_EQ(Config().startDay, 2);
  struct Case {
    double sinceInstall;
    bool runs;
  };
  // Install time, then one day and 23 hours (169,200 seconds), then just past two days. The last
  // case must stay last, because the check of the first countdown after the loop goes on in the
  // game it leaves running.
  const Case cases[] = {{0, false}, {kDay + 23 * 3600, false}, {kTwoDays, true}};
  for (const Case& c : cases) {
    // The case at zero uses the game SetUp has already started.
    if (c.sinceInstall > 0) Later(c.sinceInstall);
    SCOPED_TRACE(c.sinceInstall);
    ASSERT_TRUE(Ads().IsTimerLoaded());
    EXPECT_EQ(Ads().CanShowInterstitial(), c.runs);
    const float before = Ads().TimeForNextInterstitial();
    // Sixty frames are one second; the tolerance of 0.02 used for the running case leaves room for
    // one frame, about 0.017.
    Frames(60);
    if (c.runs)
      EXPECT_NEAR(before - Ads().TimeForNextInterstitial(), 1.0, 0.02) << "a second of frames";
    else
      EXPECT_EQ(Ads().TimeForNextInterstitial(), before) << "the timer stands";
    EXPECT_FALSE(Announced());
  }
  // Two days on, the first countdown comes once the whole interval has run.
  const float left = Ads().TimeForNextInterstitial();
  EXPECT_LE(left, Config().adsThreshold);
  // The wait is the time left at sixty frames a second plus two seconds to spare: 90 seconds left
  // would give 5,400 + 120 = 5,520 frames.
  ASSERT_TRUE(FramesUntil([&] { return Announced(); }, static_cast<int>(left * 60) + 120));
  // The interval starts over when the countdown appears, not when the advert closes, so it already
  // reads full here.
  EXPECT_NEAR(Ads().TimeForNextInterstitial(), Config().adsThreshold, 0.02) << "the next interval counts from now";
}

// Each blocker is put on and taken off alone, so a failure names the one that didn't hold. The
// timer must stay at zero or below while blocked; otherwise the advert would be lost instead of
// waiting.
TEST_F(InterstitialGame, ADueInterstitialWaitsForEveryBlockerAndComesInTheFirstFreeFrame) {
  Later(kTwoDays);
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  GameContext& game = contexts.game();
  struct Blocker {
    const char* name;
    std::function<void()> on;
    std::function<void()> off;
  };
  // A copy, since the last blocker replaces the world and needs the first id to put it back.
  const std::string world = game.world().id;
  const Blocker blockers[] = {
      {"seed rain", [&] { meta.ReplaceSeedRain(10, BoosterState::ACTIVE); },
       [&] { meta.ReplaceSeedRain(0, BoosterState::READY); }},
      {"giant booster", [&] { meta.ReplaceGiantBooster(10, BoosterState::ACTIVE); },
       [&] { meta.ReplaceGiantBooster(0, BoosterState::READY); }},
      {"double seed", [&] { meta.ReplaceDoubleSeed(10, BoosterState::ACTIVE); },
       [&] { meta.ReplaceDoubleSeed(0, BoosterState::READY); }},
      {"plinko board", [&] { game.SetPlinkoMiniGame(3, {}); }, [&] { game.RemovePlinkoMiniGame(); }},
      {"road board", [&] { game.SetRoadBoard({}, {}); }, [&] { game.RemoveRoadBoard(); }},
      {"a world without forced adverts", [&] { game.ReplaceWorld("dv_world_dungeon"); },
       [&] { game.ReplaceWorld(world); }},
  };
  for (const Blocker& b : blockers) {
    SCOPED_TRACE(b.name);
    // The blocker goes on before the advert is made due, and no frame runs between the cancel at
    // the end of one round and this line. A cancelled countdown stays due, so a free frame here
    // would announce it again.
    b.on();
    MakeDue();
    Frames(30);
    EXPECT_FALSE(Announced()) << "held back";
    EXPECT_LE(Ads().TimeForNextInterstitial(), 0) << "still due";
    b.off();
    // Exactly one frame: a longer wait would also pass if the announcement came late.
    engine->Frame();
    EXPECT_TRUE(Announced()) << "announced in the first frame after";
    Ads().CancelInterstitial();
    EXPECT_FALSE(Announced());
  }
}

// Follows one advert from countdown to payment: seconds and bar while it runs, no reward while the
// advert is open, then the count, the popup and the gold once it is closed.
TEST_F(InterstitialGame, TheCountdownShowsTheSecondsLeftThenTheAdvertPaysItsGold) {
  Later(kTwoDays);
  // The popup after an advert depends on this flag, so it is cleared to let the popup come here.
  Stats().showedPopupAfterAd = false;
  const int32_t watched = Stats().numberOfWatchedIntersitialAds;
  MakeDue();
  ASSERT_TRUE(FramesUntil([&] { return Announced(); }, 5));
  InterstitialTooltip* tooltip = Tooltip();
  ASSERT_NE(tooltip, nullptr) << "the countdown is on screen";
  EXPECT_EQ(Ads().Countdown()->removeBehaviour, TooltipData::RemoveBehaviour::Never);

  struct Case {
    float left;
    const char* text;
  };
  // Frames run until the time left is at or just under the case's value. The last one can
  // overshoot by up to a frame, hence the tolerance of 1/60, and the text is compared with the
  // time actually left.
  for (const Case c : {Case{4.2f, "Ad in 5"}, Case{0.3f, "Ad in 1"}}) {
    while (tooltip->RemainingTime() > c.left + 0.001f) engine->Frame();
    EXPECT_NEAR(tooltip->RemainingTime(), c.left, 1.0 / 60 + 0.001);
    EXPECT_EQ(tooltip->timeText->text(), InterstitialTooltip::CountdownText(tooltip->RemainingTime()));
  }
  // The seconds are rounded up: 4.2 left reads 5, and 0.3 left still reads 1 instead of 0.
  EXPECT_EQ(InterstitialTooltip::CountdownText(4.2f), "Ad in 5");
  EXPECT_EQ(InterstitialTooltip::CountdownText(0.3f), "Ad in 1");
  // The bar is the share left of a five-second countdown; with about 0.3 seconds left it is filled
  // to about 0.06.
  EXPECT_NEAR(tooltip->bar->fillAmount(), tooltip->RemainingTime() / 5, 1e-4);

  const double gold = Gold();
  ads::AdOverlay* overlay = nullptr;
  // An overlay that is showing can't be closed straight away, so the wait also asks for its close
  // button.
  ASSERT_TRUE(FramesUntil([&] {
    overlay = Client().showing();
    return overlay != nullptr && overlay->closeShown();
  })) << "the advert shows after the countdown";
  EXPECT_FALSE(Announced());
  EXPECT_EQ(Stats().numberOfWatchedIntersitialAds, watched) << "nothing counts before it closes";
  overlay->PressClose();
  ASSERT_TRUE(FramesUntil([&] { return Stats().numberOfWatchedIntersitialAds == watched + 1; }));
  EXPECT_TRUE(Stats().showedPopupAfterAd);
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("after_ads_popup"));
  // Granted in full as soon as the advert is counted, without waiting for the flight; only the
  // counter on screen lags behind.
  EXPECT_EQ(Gold(), gold + 25) << "the configured gold, granted at once";
  EXPECT_EQ(network->server().Impressions().size(), 1u);
  // The gold flies from the countdown's place to the counter, which shows
  // it once it has landed.
  engine::GameObject* counter = engine->Find("Gold");
  ASSERT_NE(counter, nullptr);
  ui::Text* amount = counter->Find("Amount") != nullptr ? counter->Find("Amount")->GetComponent<ui::Text>() : nullptr;
  ASSERT_NE(amount, nullptr);
  // Cast to a whole number because std::to_string of a double writes decimals: 125.0 would become
  // "125.000000", which the counter never shows.
  const std::string landed = std::to_string(static_cast<int64_t>(gold + 25));
  EXPECT_TRUE(FramesUntil([&] { return amount->text() == landed; }, 600))
      << "the counter reads " << amount->text() << ", not " << landed;
}

TEST_F(InterstitialGame, TakingTheCountdownBackPaysNothingAndTheNextComesAtTheFirstFreeFrame) {
  Later(kTwoDays);
  const int32_t watched = Stats().numberOfWatchedIntersitialAds;
  MakeDue();
  ASSERT_TRUE(FramesUntil([&] { return Announced(); }, 5));
  Frames(10);
  // As the treasure mine, the dungeon and a world without adverts do.
  Contexts::sharedInstance().game().ReplaceWorld("dv_world_dungeon");
  // The world is changed before the cancel, because the advert stays due and a world that allows
  // it would announce it again in the next frame.
  Ads().CancelInterstitial();
  EXPECT_FALSE(Announced());
  EXPECT_LE(Ads().TimeForNextInterstitial(), 0);
  // 400 frames are about 6.7 seconds, longer than the whole countdown, so one still running unseen
  // would have ended in an advert by now.
  Frames(400);
  EXPECT_EQ(Client().showing(), nullptr) << "the countdown taken back shows no advert";
  EXPECT_EQ(Stats().numberOfWatchedIntersitialAds, watched);
  Contexts::sharedInstance().game().ReplaceWorld("dv_world_main");
  engine->Frame();
  EXPECT_TRUE(Announced());
}

// Enters two worlds during a countdown. The dungeon's entry must take it back by itself, with no
// cancel from the test, while an ordinary level's entry must leave the same countdown running to
// its advert.
TEST_F(InterstitialGame, TheLevelEntryTakesTheCountdownBackOnlyInAWorldWithoutForcedAdverts) {
  Later(kTwoDays);
  const int32_t watched = Stats().numberOfWatchedIntersitialAds;
  MakeDue();
  ASSERT_TRUE(FramesUntil([&] { return Announced(); }, 5));
  EnterDungeon();
  ASSERT_TRUE(FramesUntil([&] { return Entered("dv_world_dungeon"); }, 600));
  EXPECT_FALSE(Announced()) << "the dungeon's entry took the countdown back";
  EXPECT_LE(Ads().TimeForNextInterstitial(), 0) << "still due";
  Frames(400);
  EXPECT_EQ(Client().showing(), nullptr) << "no advert in the dungeon";
  EXPECT_EQ(Stats().numberOfWatchedIntersitialAds, watched);
  EXPECT_FALSE(Announced());

  // Home again, the countdown comes in the first frame the world allows it.
  WorldExtensions::ReturnToMainWorld(Game(), "map");
  // Frame numbers, -1 until seen: `left` is the first frame after which the dungeon is no longer
  // the world, `announced` the first with a countdown. The one frame allowed between them means
  // that leaving at 40 and announcing at 41 passes, and 42 fails.
  int left = -1;
  int announced = -1;
  for (int i = 0; i < 600 && announced < 0; ++i) {
    engine->Frame();
    if (left < 0 && World() != "dv_world_dungeon") left = i;
    if (Announced()) announced = i;
  }
  ASSERT_GE(left, 0) << "the dungeon was left";
  ASSERT_GE(announced, 0);
  EXPECT_LE(announced - left, 1) << "announced once the dungeon has gone";

  // Another world's entry leaves the countdown running.
  const std::shared_ptr<InterstitialTooltipData> countdown = Ads().Countdown();
  ASSERT_NE(Tooltip(), nullptr);
  const float remaining = Tooltip()->RemainingTime();
  EnterIslandLevel("level_1");
  int frames = 0;
  // Ends on the entry, on the countdown running out, or after 900 frames, whichever is first; the
  // checks after it cover either of the first two.
  while (frames < 900 && !Entered("level_1") && Ads().Countdown() != nullptr) {
    ASSERT_EQ(Ads().Countdown(), countdown) << "the countdown stays through the entry";
    engine->Frame();
    ++frames;
  }
  // If the countdown ended, the frames must add up to the time it had: 4.9 seconds left means
  // about 294 frames. If it still runs, 120 frames must have taken two seconds off it. Both allow
  // two frames of error.
  if (Ads().Countdown() == nullptr)
    EXPECT_NEAR(frames / 60.0f, remaining, 2.0f / 60) << "it ran its whole time during the entry";
  else
    EXPECT_NEAR(Tooltip()->RemainingTime(), remaining - frames / 60.0f, 2.0f / 60) << "it keeps counting";
  // It ends in the advert it announced.
  EXPECT_TRUE(FramesUntil([&] { return Client().showing() != nullptr; }, 400));
}

TEST_F(InterstitialGame, TheTreasureMineHoldsTheAdvertBackAndTakesItsCountdownAway) {
  Later(kTwoDays);
  // A player of level 8 whose treasure mine is on, entered as its entry
  // popup enters it, with the tickets it costs.
  ReachLevel(8);
  // The event is looked up only after this restart, in a game that starts with the level already
  // reached.
  Restart();
  Frames(120);
  // Popups left open by the start are closed, so that the mine is entered from a free screen.
  CloseAll();
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* event = TreasureMineExtensions::GetEvent(meta);
  ASSERT_NE(event, nullptr) << "the rotation holds the mine at the clock";
  ASSERT_EQ(event->inGameEventStatus().value, InGameEventStatusComponent_Status::Started);
  CurrencyExtensions::AddCurrency(meta, "treasure_mine_ticket", 10);
  const int32_t watched = Stats().numberOfWatchedIntersitialAds;

  // Opening the mine during a countdown takes it away; nothing is paid.
  MakeDue();
  ASSERT_TRUE(FramesUntil([&] { return Announced(); }, 5));
  // No cancel is called here: opening the mine must take the countdown back itself.
  EnterInGameEventSystem::EnterInGameEvent(TreasureMineExtensions::kEventId);
  ASSERT_TRUE(FramesUntil([&] { return UIPopupShortcutBase::IsActive(UIViews::Popup::TreasureMine.ID()); }, 300));
  EXPECT_FALSE(Announced());
  EXPECT_LE(Ads().TimeForNextInterstitial(), 0) << "still due";

  // While it is open the due advert waits.
  Frames(400);
  EXPECT_FALSE(Announced());
  EXPECT_EQ(Client().showing(), nullptr);
  EXPECT_EQ(Stats().numberOfWatchedIntersitialAds, watched);

  // Once it closes, the countdown comes in the first free frame.
  UIViews::Popup::TreasureMine.Hide();
  // Hiding may take some frames, so the popup is first waited out; the two frames allowed for the
  // countdown are counted from there.
  ASSERT_TRUE(FramesUntil([&] { return !UIPopupShortcutBase::IsActive(UIViews::Popup::TreasureMine.ID()); }, 300));
  ASSERT_TRUE(FramesUntil([&] { return Announced(); }, 2));
}

TEST_F(InterstitialGame, TheAdvertRemovalIsOfferedOnlyWhereForcedAdvertsWouldCome) {
  struct Case {
    double sinceInstall;
    bool offered;
  };
  for (const Case c : {Case{0, false}, Case{kTwoDays, true}}) {
    SCOPED_TRACE(c.sinceInstall);
    if (c.sinceInstall > 0) Later(c.sinceInstall);
    // 70 frames are about 1.17 seconds, enough for one such question to be asked.
    Frames(70);  // the side column asks once a second
    engine::GameObject* column = engine->Find("SideColumn");
    ASSERT_NE(column, nullptr);
    auto* element = column->GetComponentInChildren<RemoveAdsToggleablePanelElement>(true);
    // The button has to be present in both cases; where it isn't offered it is hidden, not
    // missing.
    ASSERT_NE(element, nullptr) << "the side column holds the button";
    EXPECT_EQ(element->IsVisible(), c.offered) << "the side column's advert removal";
    UIViews::Popup::Shop.Show([](ShopPopupProperties& shop) { shop.source = "test"; });
    ASSERT_TRUE(FramesUntil([&] { return UIPopupShortcutBase::IsActive(UIViews::Popup::Shop.ID()); }, 120));
    Frames(30);
    engine::GameObject* pack = engine->Find("NoForcedAds");
    // A pack that isn't in the shop and one that is there but inactive both count as not offered.
    EXPECT_EQ(pack != nullptr && pack->activeInHierarchy(), c.offered) << "the shop's no-forced-adverts pack";
    UIViews::Popup::Shop.Hide();
    Frames(40);
  }
}

TEST_F(InterstitialGame, TheAfterAdvertPopupComesOnceAndNeverInAWorldWithoutForcedAdverts) {
  Later(kTwoDays);
  Stats().showedPopupAfterAd = false;
  GameContext& game = Game();
  const std::string world = World();
  // Watches one interstitial through; `during` runs while it shows.
  const auto watch = [&](const std::function<void()>& during) {
    // The count is taken anew on each call, so every round waits for its own advert. An ASSERT in
    // here leaves only the lambda, and the loop's checks still run.
    const int32_t watched = Stats().numberOfWatchedIntersitialAds;
    // The next fill is asked for by the adapter's request loop.
    ASSERT_TRUE(FramesUntil([&] { return AppServices::Ads()->IsInterstitialAvailable(); }, 2400));
    MakeDue();
    ads::AdOverlay* overlay = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
      overlay = Client().showing();
      return overlay != nullptr && overlay->closeShown();
    }));
    // Runs with the advert still open, so a world changed here is already in place when the close
    // is handled.
    during();
    overlay->PressClose();
    ASSERT_TRUE(FramesUntil([&] { return Stats().numberOfWatchedIntersitialAds == watched + 1; }));
    Frames(2);
  };
  struct Case {
    const char* name;
    const char* world;
    bool popup;
  };
  // The order carries the meaning. An advert closed in the dungeon's world shows no popup and must
  // not use up its one showing; the next, closed at home, uses it; the third finds it used.
  const Case cases[] = {{"closed in a world without forced adverts", "dv_world_dungeon", false},
                        {"the first closed at home", nullptr, true},
                        {"a later one", nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    watch([&] {
      if (c.world != nullptr) game.ReplaceWorld(c.world);
    });
    EXPECT_EQ(UIPopupShortcutBase::IsActive("after_ads_popup"), c.popup);
    EXPECT_EQ(Stats().showedPopupAfterAd, c.world == nullptr);
    if (c.world != nullptr) game.ReplaceWorld(world);
    if (c.popup) UIViews::Popup::AfterAds.Hide();
    Frames(40);
  }
}

TEST_F(InterstitialGame, ARewardedAttemptWithNoVideoLoadedStillPutsTheNextInterstitialTheCooldownAway) {
  Later(kTwoDays);
  // A video must be loaded before the network stops filling; it is then watched to use it up,
  // which leaves the second attempt with nothing to play.
  ASSERT_TRUE(FramesUntil([&] { return AppServices::Ads()->IsRewardedVideoAvailable(); }));
  // The loaded video is watched; the network fills nothing after it.
  (*network)->NoFillNext(1000);
  bool watched = false;
  Ads().ShowRewarded([&](bool) { watched = true; }, "test");
  // The overlay is closed from inside the condition, as soon as its close button shows, and the
  // wait ends when the callback has run.
  ASSERT_TRUE(FramesUntil([&] {
    if (ads::AdOverlay* overlay = Client().showing(); overlay != nullptr && overlay->closeShown())
      overlay->PressClose();
    return watched;
  }));
  Frames(60);
  ASSERT_FALSE(AppServices::Ads()->IsRewardedVideoAvailable()) << "no video loaded now";
  // Made due first, so the cooldown read at the end can only come from the attempt that follows.
  AdsHandlerService::TriggerInterstitial();
  ASSERT_LE(Ads().TimeForNextInterstitial(), 0);
  bool answered = false;
  Ads().ShowRewarded([&](bool) { answered = true; }, "test");
  FramesUntil([&] { return answered; }, 60);
  EXPECT_EQ(Ads().TimeForNextInterstitial(), Config().adsCooldownAfterRewarded);
  EXPECT_FALSE(Announced());
}

TEST_F(InterstitialGame, ARewardedAttemptPutsTheNextInterstitialTheCooldownAway) {
  Later(kTwoDays);
  MakeDue();
  ASSERT_TRUE(FramesUntil([&] { return Announced(); }, 5));
  // Skipped or never loaded, every attempt counts.
  bool called = false;
  Ads().ShowRewarded([&](bool) { called = true; }, "test");
  // The result is left aside because `called` is asserted next. Skip is pressed in whichever frame
  // the overlay is up, so the video is never watched through.
  FramesUntil([&] {
    if (ads::AdOverlay* overlay = Client().showing()) overlay->PressSkip();
    return called;
  });
  ASSERT_TRUE(called);
  EXPECT_FALSE(Announced()) << "the countdown went";
  // Exact, so the cooldown is there in full, with no time yet taken off it.
  EXPECT_EQ(Ads().TimeForNextInterstitial(), Config().adsCooldownAfterRewarded);

  // An audio advert that starts counts as a rewarded one.
  MakeDue();
  ASSERT_TRUE(FramesUntil([&] { return Announced(); }, 5));
  Ads().OnAdPlaybackStarted();
  EXPECT_FALSE(Announced());
  EXPECT_EQ(Ads().TimeForNextInterstitial(), Config().adsCooldownAfterRewarded);
  Ads().AdPlaybackCompleted();
  EXPECT_EQ(Ads().TimeForNextInterstitial(), Config().adsCooldownAfterRewarded) << "its end changes nothing more";
}

TEST_F(InterstitialGame, TheConsoleCommandSwitchesForcedAdvertsOffForTheInstall) {
  Later(kTwoDays);
  ASSERT_TRUE(Ads().CanShowInterstitial());
  // Called once the timer is able to run, so the change from true to false is the command's doing.
  AdsHandlerService::DisableForcedAdsCheat();
  EXPECT_FALSE(Ads().CanShowInterstitial());
  EXPECT_TRUE(AppServices::Ads()->IsAdsRemoved()) << "\"disable_ads\" is stored";
  MakeDue();
  Frames(30);
  EXPECT_FALSE(Announced());
}

TEST_F(InterstitialGame, AnyRealMoneyProductEndsForcedAdvertsAndSoftCurrencyDoesNot) {
  Later(kTwoDays);
  MetaContext& meta = Contexts::sharedInstance().meta();
  struct Case {
    const char* product;
    bool stays;
  };
  // The soft-currency product has to come first: nothing is undone between the rounds, and once
  // the real-money one has ended forced adverts they stay off, which the check after the loop
  // relies on.
  for (const Case c : {Case{"gold_pack", true}, Case{"gem_pack", false}}) {
    SCOPED_TRACE(c.product);
    OrderedMap<std::string, PurchasedProductsComponent_ProductData> products;
    // Starts from the products already bought, so the second round holds both packs.
    if (meta.hasPurchasedProducts()) products = meta.purchasedProducts().products;
    products[c.product].totalCount = 1;
    meta.ReplacePurchasedProducts(products, {});
    // The log is emptied and logging switched on just around the status call, so the message
    // found, or its absence, belongs to this round.
    log.Clear();
    Dbg::isLoggable = true;
    Ads().SetAdsStatus();
    Dbg::isLoggable = false;
    EXPECT_EQ(Ads().CanShowInterstitial(), c.stays);
    EXPECT_EQ(AppServices::Ads()->IsAdsRemoved(), !c.stays);
    EXPECT_EQ(log.Contains("Purchased an iap before, disabling ads."), !c.stays);
  }
  MakeDue();
  Frames(30);
  EXPECT_FALSE(Announced());
}

}  // namespace
