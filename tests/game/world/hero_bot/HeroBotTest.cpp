/*
 * Tests the helper that walks the hero for a limited time, from its systems up to its scripts,
 * visual data and view model. An activation entity holds the remaining time, ActivateHeroBotSystem
 * spends it and puts the HeroBot component on the hero, and HeroBotSystem then steers the hero to
 * a target. Frame runs these two in that order, then the events that listeners such as the view
 * model wait for. Most numbers follow from the half second frame, so changing the delta in SetUp
 * means working them out again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Feature.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/world/hero_bot/ActivateHeroBotSystem.h"
#include "game/world/hero_bot/HeroBotExtensions.h"
#include "game/world/hero_bot/HeroBotScriptFunctions.h"
#include "game/world/hero_bot/HeroBotSystem.h"
#include "game/world/hero_bot/HeroBotViewModel.h"
#include "game/world/hero_bot/HeroBotVisualData.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "tests/game/island/IslandFixture.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The hero on the fixture's board at (0, -1.5), walking 2 units a second;
// a frame lasts half a second. The frame runs the two systems in the level's
// order.
class HeroBot : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // At speed 2 and half a second per frame, one step of the hero is 1 unit long.
    SetStat(HeroStatTypes::SPEED, 2);
    meta().SetStats(StatsData{});
    heroEntity = game().CreateEntity();
    heroEntity->AddHero(false, Vec2{});
    heroEntity->AddPosition({0, -1.5f, 0});
    SetDelta(0.5f);
    events.Add(std::make_unique<GameEventSystems>(contexts));
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
  }
  void TearDown() override {
    activate.TearDown();
    events.TearDown();
    events.DeactivateReactiveSystems();
    // The popup records are reached through UIViews and not through the fixture, so without
    // clearing they would carry over into the next test.
    UIViews::Popup::HeroBot.ClearShown();
    UIViews::Popup::Generic.ClearShown();
    IslandTest::TearDown();
  }
  // activate goes first, so a bot it has just put on the hero already runs in the same frame. It
  // also means that a change made by the bot system affects the time only from the next frame on.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      activate.Execute();
      bot.Execute();
      events.Execute();
    }
  }
  // Creates a new entity each time and does not look for a running activation; a test that wants a
  // second one destroys the first beforehand.
  GameEntity* Activate(double seconds) {
    GameEntity* activation = game().CreateEntity();
    activation->AddHeroBotActivated(seconds);
    return activation;
  }
  // Needs a live activation, so tests that let the time run out ask hasHeroBotActivated instead.
  double Remaining() const { return contexts.game().heroBotActivated().remainingTime; }
  int32_t Count() { return meta().stats().data.heroBotCount; }
  float Distance(Vec3 to) const { return (heroEntity->position().value - to).Length(); }

  ActivateHeroBotSystem activate{contexts};
  HeroBotSystem bot{contexts};
  Feature events;  // the listeners' events, last in the frame
  GameEntity* heroEntity = nullptr;
};

TEST_F(HeroBot, SteeringHoldsThePauseAndTheTimeThenTheBotGoesOnToItsOldTarget) {
  Activate(100);
  Frame();
  ASSERT_TRUE(heroEntity->hasHeroBot());
  EXPECT_DOUBLE_EQ(Remaining(), 99.5);
  const Vec3 target{2, 0, 0};
  // The target and the hero's place are both set by hand, so the walk back at the end has a known
  // direction whatever the bot picked in the first frame.
  heroEntity->ReplaceHeroBot(target, 0, 0);
  heroEntity->ReplacePosition({-2, -3, 0});

  heroEntity->isMoving(true);
  Frame();  // the time of this frame ran before the player's touch was seen
  const double held = Remaining();
  // Every frame of steering sets the pause back to its full length, so it starts to count down
  // only after the player lets go.
  for (int i = 0; i < 40; ++i) {  // 20 s of steering
    Frame();
    EXPECT_FLOAT_EQ(heroEntity->heroBot().cooldown, HeroBotSystem::kPause);
    EXPECT_FALSE(heroEntity->hero().collect);  // movement, not the bot, walks the hero
  }
  EXPECT_DOUBLE_EQ(Remaining(), held);

  heroEntity->isMoving(false);
  const Vec3 released = heroEntity->position().value;
  // Ten frames of 0.5 s use up the whole pause of 5 s. The hero has not moved even in the frame
  // that brings the cooldown to 0; the first step comes in the next one.
  Frame(10);  // 5 s standing
  EXPECT_FLOAT_EQ(heroEntity->heroBot().cooldown, 0);
  EXPECT_EQ(heroEntity->position().value, released);
  EXPECT_DOUBLE_EQ(Remaining(), held);
  EXPECT_FALSE(heroEntity->hero().collect);

  const float before = Distance(target);
  Frame();
  EXPECT_LT(Distance(target), before);
  EXPECT_EQ(heroEntity->heroBot().targetPosition, target);
  EXPECT_TRUE(heroEntity->hero().collect);
  // The cooldown was already 0 when this frame began, so activate spends its 0.5 again in the same
  // frame as the first step.
  EXPECT_DOUBLE_EQ(Remaining(), held - 0.5);
}

TEST_F(HeroBot, ATargetWithinOneIsReachedAndOneOutOfReachIsDroppedAfterTenSeconds) {
  Activate(100);
  Frame();
  // 0.9 from the place where SetUp puts the hero, just inside the reach of 1. The 3 stands for
  // time already spent on the way, so the check for 0 below shows that a new target starts a new
  // count.
  const Vec3 near{0.9f, -1.5f, 0};
  heroEntity->ReplaceHeroBot(near, 0, 3);
  Frame();
  EXPECT_NE(heroEntity->heroBot().targetPosition, near);
  EXPECT_FLOAT_EQ(heroEntity->heroBot().maxReachDuration, 0);

  const Vec3 beyond{50, -1.5f, 0};  // past the board's edge: the clamp holds the hero short of it
  heroEntity->ReplaceHeroBot(beyond, 0, 0);
  // 19 frames of 0.5 s make 9.5 s, still short of the limit. The next frame brings it to 10 and
  // the target is dropped.
  Frame(19);
  EXPECT_EQ(heroEntity->heroBot().targetPosition, beyond);
  EXPECT_FLOAT_EQ(heroEntity->heroBot().maxReachDuration, 9.5f);
  Frame();
  EXPECT_NE(heroEntity->heroBot().targetPosition, beyond);
  // Below 1 and not exactly 0, so the test does not fix whether the frame of the change already
  // counts toward the new target.
  EXPECT_LT(heroEntity->heroBot().maxReachDuration, 1);
}

TEST_F(HeroBot, TheBotStopsWhenTheTimeIsUpAndOffersItsPopupOnlyOverNothingElse) {
  struct Case {
    bool otherPopup;
    size_t shown;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    if (c.otherPopup) UIViews::Popup::Generic.Show();
    // 0.4 is less than one frame of 0.5, so the bot is activated and runs out within a single
    // Frame.
    Activate(0.4);
    Frame();
    EXPECT_FALSE(heroEntity->hasHeroBot()) << c.otherPopup;
    EXPECT_FALSE(game().hasHeroBotActivated()) << c.otherPopup;
    EXPECT_EQ(UIViews::Popup::HeroBot.Shown().size(), c.shown) << c.otherPopup;
    UIViews::Popup::HeroBot.ClearShown();
    UIViews::Popup::Generic.ClearShown();
  }
}

TEST_F(HeroBot, EveryActivationOrRestoredOneCountsOnceAndPutsTheBotOnTheHero) {
  GameEntity* first = Activate(30);
  // Six frames spend 3 of the 30 seconds, which leaves 27. The count must stay at 1 although the
  // component has been replaced on the way.
  Frame(6);  // whole seconds pass: the activation is replaced, not added again
  EXPECT_EQ(Count(), 1);
  EXPECT_DOUBLE_EQ(Remaining(), 27);
  // Leaving the level keeps the activation with the world; entering brings it back.
  heroEntity->RemoveHeroBot();
  // The bot and the activation both go, and a Frame runs without them. The Activate that follows
  // is then seen as a new one and takes the count from 1 to 2.
  first->Destroy();
  Frame();
  Activate(27);
  Frame();
  EXPECT_TRUE(heroEntity->hasHeroBot());
  EXPECT_EQ(Count(), 2);
}

TEST_F(HeroBot, NoTimeRunsWithoutTheBotOnTheHero) {
  Activate(10);
  heroEntity->Destroy();
  heroEntity = nullptr;
  // Only activate runs. With no hero to carry the bot, neither the time nor the count may move.
  activate.Execute();
  EXPECT_DOUBLE_EQ(Remaining(), 10);
  EXPECT_EQ(Count(), 0);
}

class HeroBotScripts : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    VelkScript::AddFunction<IsPassedMapProgressionVSF>("IsPassedMapProgression");
    VelkScript::AddFunction<IsPassedPlayerLevelVSF>("IsPassedPlayerLevel");
    VelkScript::AddFunction<IncreaseHeroBotTimeVSF>("IncreaseHeroBotTime");
  }
  // Calls Execute straight on the parse result, so the text has to name a function registered in
  // SetUp.
  bool Run(const std::string& text) { return VelkScript::ParseFunction(text)->Execute(nullptr).As<bool>(); }
};

TEST_F(HeroBotScripts, MapProgressionIsPassedPastTheAreaOrInItWithEnoughOrders) {
  struct Case {
    int32_t index;
    double progression;
    bool passed;
  };
  // A later map passes even with no progress, and on the same map 5 of 5 is enough while 4 is not.
  // An earlier map fails however large its progress is, as 100 on map 1 shows.
  const std::vector<Case> cases = {{3, 0, true}, {2, 5, true}, {2, 4, false}, {1, 100, false}};
  meta().SetMapProgression(0, 0);
  for (const Case& c : cases) {
    meta().ReplaceMapProgression(c.index, c.progression);
    EXPECT_EQ(Run("#IsPassedMapProgression(\"mapIndex\":2,\"orderAmount\":5)"), c.passed)
        << c.index << " " << c.progression;
  }
}

TEST_F(HeroBotScripts, PlayerLevelAndTheBoostThatLengthensEveryActivation) {
  meta().ReplacePlayerLevel(4);
  EXPECT_TRUE(Run("#IsPassedPlayerLevel(\"level\":4)"));
  EXPECT_FALSE(Run("#IsPassedPlayerLevel(\"level\":5)"));

  // The raw string needs its own delimiter, because the script inside ends in a parenthesis
  // followed by a quote, which would close a plain one.
  ConfigManager::LoadJsonData(R"json({"bot": {"HeroBotConfig": {"activeTime": 60, "activeTimeWithPurchase": 120,
      "unlockedFuncScript": "#IsPassedPlayerLevel(\"level\":3)"}}})json");
  HeroBotConfigComponent& config = ConfigManager::GetConfig("bot")->heroBotConfig();
  EXPECT_TRUE(HeroBotExtensions::IsUnlocked(config));
  EXPECT_DOUBLE_EQ(HeroBotExtensions::GetActiveTime(meta(), config), 60);
  // A sandbox run must leave the purchase flag alone. The same script run with null data sets it,
  // and the active time goes from 60 to 120.
  FunctionData sandbox;
  sandbox.isSandbox = true;
  VelkScript::ParseFunction("#IncreaseHeroBotTime()")->Execute(&sandbox);
  EXPECT_FALSE(meta().isHeroBotBoostPurchased());
  VelkScript::ParseFunction("#IncreaseHeroBotTime()")->Execute(nullptr);
  EXPECT_TRUE(meta().isHeroBotBoostPurchased());
  EXPECT_DOUBLE_EQ(HeroBotExtensions::GetActiveTime(meta(), config), 120);
}

// The bot's look and its view model, on a world that names the bot.
class HeroBotLook : public HeroBot {
 protected:
  void SetUp() override {
    HeroBot::SetUp();
    resources_ = testing_support::MakeTempDir("bot_look");
    // The root is moved to the temporary directory, so the config's Settings/Bot is read from the
    // file written just below.
    engine().resources().SetRoot(resources_);
    std::filesystem::create_directories(resources_ / "Settings");
    // The colours come in different forms on purpose: with and without a hash, as a pair, and as a
    // number that is no colour. 102030 is read as hex, so its parts are 16, 32 and 48, and alpha
    // becomes 255.
    std::ofstream(resources_ / "Settings" / "Bot.json")
        << R"({"maskSprite": "Hero#bot_mask", "titleColor": "#ff8000", "background1": "102030",
              "bounceParticleColor": ["#ffffff", "#000000"], "swirlParticleColor": 7})";
    ConfigManager::LoadJsonData(R"({"bot_world": {"WorldConfig": {"heroBotDataId": "bot"}},
      "bot": {"Info": {"name": "Helper bot"},
              "HeroBotConfig": {"activeTime": 300, "activeTimeWithPurchase": 600, "visualData": "Settings/Bot"}}})");
    game().ReplaceWorld("bot_world");
  }
  void TearDown() override {
    HeroBot::TearDown();
    // With an error code remove_all does not throw, so a failed cleanup cannot break off the
    // teardown.
    std::error_code ec;
    std::filesystem::remove_all(resources_, ec);
  }
  std::filesystem::path resources_;
};

TEST_F(HeroBotLook, TheVisualDataLoadsOnTheFirstReadAndStaysInTheConfiguration) {
  ConfigEntity* entity = HeroBotExtensions::GetWorldBotConfig(game(), contexts.config());
  ASSERT_NE(entity, nullptr);
  HeroBotConfigComponent& config = entity->heroBotConfig();
  // Nothing is loaded along with the configuration; data stays null until VisualData is first
  // called.
  EXPECT_EQ(config.data, nullptr);
  const HeroBotVisualData* look = HeroBotExtensions::VisualData(config);
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->maskSprite, "Hero#bot_mask");
  EXPECT_EQ(look->titleColor, (engine::Color{255, 128, 0, 255}));
  EXPECT_EQ(look->background1, (engine::Color{16, 32, 48, 255}));
  EXPECT_EQ(look->bounceParticleColor.mode, engine::ParticleColorGradient::Mode::TwoColors);
  EXPECT_EQ(look->swirlParticleColor, engine::ParticleColorGradient{});  // not a colour: kept
  std::filesystem::remove(resources_ / "Settings" / "Bot.json");
  EXPECT_EQ(HeroBotExtensions::VisualData(config), look);  // kept, not read again

  // data is cleared together with the new path, since a look that is already kept is returned
  // without reading. A file that is not there gives null.
  config.visualData = "Settings/Missing";
  config.data = nullptr;
  EXPECT_EQ(HeroBotExtensions::VisualData(config), nullptr);
}

TEST_F(HeroBotLook, TheViewModelFollowsTheActivationThePauseAndTheBoost) {
  engine::GameObject* object = engine::GameObject::Create("BotButton");
  auto* model = object->AddComponent<HeroBotViewModel>();
  model->initializationMode = ViewModelInitializationMode::None;
  model->Initialize(BindingValue{});
  EXPECT_EQ(model->Name(), "Helper bot");
  EXPECT_FALSE(model->IsActive());
  EXPECT_TRUE(model->IsFree());
  EXPECT_EQ(model->TitleColor(), (engine::Color{255, 128, 0, 255}));
  // Kept as text for the comparison after the purchase, when 600 seconds replace 300.
  const std::string shortTime = model->ActiveTime();

  model->OpenPopup();
  EXPECT_EQ(UIViews::Popup::HeroBot.Shown().size(), 1u);
  UIViews::Popup::HeroBot.ClearShown();
  model->Activate();
  // Runs the events alone and not a whole Frame, so the model hears of the activation while its
  // time is still the full 300.
  events.Execute();
  ASSERT_TRUE(game().hasHeroBotActivated());
  EXPECT_DOUBLE_EQ(Remaining(), 300);
  EXPECT_TRUE(model->IsActive());
  model->Activate();  // one activation at a time
  EXPECT_EQ(game().GetGroup(GameMatcher::HeroBotActivated()).count(), 1u);
  // While the bot is active the button opens no popup, though it did before.
  model->OpenPopup();
  EXPECT_TRUE(UIViews::Popup::HeroBot.Shown().empty());

  Frame();
  EXPECT_FALSE(model->IsPaused());
  heroEntity->isMoving(true);
  Frame();
  heroEntity->isMoving(false);
  Frame();  // the pause counts down: 4.5 s left, rounded up
  EXPECT_TRUE(model->IsPaused());
  EXPECT_EQ(model->CooldownTime(), "5");
  // Two more frames take 4.5 s down to 3.5 s, which is rounded up to 4.
  Frame(2);
  EXPECT_EQ(model->CooldownTime(), "4");
  EXPECT_FALSE(model->IsFree());

  meta().isHeroBotBoostPurchased(true);
  events.Execute();
  EXPECT_TRUE(model->HasIAPBooster());
  EXPECT_NE(model->ActiveTime(), shortTime);

  // The activation entity is destroyed directly, and the model goes inactive once the events have
  // run, without the time having to expire.
  game().heroBotActivatedEntity()->Destroy();
  events.Execute();
  EXPECT_FALSE(model->IsActive());
  model->Destroy();
  engine().DestroyImmediate(object);
}

TEST_F(HeroBotLook, AWorldWithoutABotOffersNothing) {
  // Only bot_world names a bot in the configuration loaded here, so after this switch the model
  // has no bot to show. Activate must then do nothing.
  game().ReplaceWorld("world");
  engine::GameObject* object = engine::GameObject::Create("BotButton");
  auto* model = object->AddComponent<HeroBotViewModel>();
  model->initializationMode = ViewModelInitializationMode::None;
  model->Initialize(BindingValue{});
  EXPECT_FALSE(model->IsUnlocked());
  EXPECT_TRUE(model->Name().empty());
  model->Activate();
  EXPECT_FALSE(game().hasHeroBotActivated());
  model->Destroy();
  engine().DestroyImmediate(object);
}

}  // namespace
