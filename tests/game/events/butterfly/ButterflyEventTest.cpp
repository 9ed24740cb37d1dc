/*
 * Checks the butterfly event over its whole life. ButterflyEventExtensions creates it as a meta
 * entity for the current world, CollectButterflySystem adds pieces, ButterflyLevelUpSystem turns
 * pieces into levels and rewards, and RefreshButterflyEventSystem starts the next event. The
 * systems share that one entity and meet only through its components, so a test can write pieces,
 * level or state itself and run a single system. The view model reads the same entity and learns
 * of changes when MetaEventSystems runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/TextHash.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "game/events/butterfly/ButterflyEventSystems.h"
#include "game/events/butterfly/ButterflyEventViewModel.h"
#include "game/events/butterfly/GetButterflyEventGoldAmountVSF.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIPopupShortcut.h"

namespace {

// Each paid level leaves its call's source and seed here.
struct Paid {
  std::string source;
  std::optional<int32_t> seed;
};
// Global because the reward function is created by the script registry, so a test has no object of
// its own to ask. SetUp() empties it.
std::vector<Paid> paid;

// Takes the place of a real reward in the "bf" event: it pays nothing and only notes the call. A
// call without data leaves no entry.
class RecordRewardVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* data) const override {
    if (data != nullptr) paid.push_back({data->source, data->seed});
    return ScriptValue();
  }
};

// Each world leads to a different case: a full event, no event named, a name without a record, and
// an event that pays real currency. "bf" has two levels that need 2 and 4 pieces. "bf_gold" has
// three levels of one piece each, so a single piece is enough to see a payment.
constexpr const char* kButterflyEventConfig = R"js({
  "w_butterflies": {"WorldConfig": {"canEvent": "bf"}},
  "w_plain": {"WorldConfig": {}},
  "w_broken": {"WorldConfig": {"canEvent": "nothing_of_that_name"}},
  "w_gold": {"WorldConfig": {"canEvent": "bf_gold"}},
  "bf_gold": {"ButterflyEventConfig": {"requiredButterflies": [1, 1, 1],
              "rewardScripts": ["#AddCurrency(\"currency\":\"gold\",\"amount\":#GetButterflyEventGoldAmount(\"baseAmount\":10))",
                                "#AddCurrency(\"currency\":\"diamond\",\"amount\":3)",
                                "#AddCurrency(\"currency\":\"gold\",\"amount\":7)"],
              "unlockLevel": 11}},
  "bf": {"ButterflyEventConfig": {"requiredButterflies": [2, 4],
         "rewardScripts": ["#RecordReward()", "#RecordReward()"],
         "resetCronString": "0 0 * * 1", "unlockLevel": 11,
         "visualData": [{"icon": "Butterflies#blue"}, {"icon": "Butterflies#red"}]}}
})js";

class ButterflyEventTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    paid.clear();
    VelkScript::Registry().AddFunction<RecordRewardVSF>("RecordReward");
    // The registry outlasts a single test, so these two are added only when they are not there
    // yet. All three functions are registered before the config whose scripts name them is loaded.
    if (!VelkScript::Registry().Contains("AddCurrency"))
      VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    if (!VelkScript::Registry().Contains("GetButterflyEventGoldAmount"))
      VelkScript::Registry().AddFunction<GetButterflyEventGoldAmountVSF>("GetButterflyEventGoldAmount");
    // A failure here is fatal, so the test body does not run on a missing config.
    ASSERT_TRUE(ConfigManager::LoadJsonData(kButterflyEventConfig));
    // Four levels above the events' unlockLevel of 11, which the gold amounts below are worked out
    // from.
    contexts.meta().SetPlayerLevel(15);
    contexts.game().SetWorld("w_butterflies");
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  MetaEntity* Event() { return contexts.meta().butterflyEventEntity(); }
  // A butterfly on the board whose view is a collider at `at`.
  GameEntity* Butterfly(engine::Vec3 at) {
    GameEntity* butterfly = contexts.game().CreateEntity();
    butterfly->AddPosition(at);
    butterfly->isButterfly(true);
    butterfly->isCollectable(true);
    engine::GameObject* view = engine::GameObject::Create("butterfly");
    view->SetPosition(at);
    view->AddComponent<physics::CircleCollider2D>()->radius = 0.1f;
    // A physics query returns a collider; this link leads from its object back to the butterfly
    // entity.
    view->AddComponent<physics::EntityLink>()->Link(butterfly);
    return butterfly;
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(ButterflyEventTest, OnlyAWorldThatNamesAnEventGetsOneAtLevelOne) {
  // Neither a world without "canEvent" nor one whose event has no config record may leave an event
  // behind.
  for (const char* world : {"w_plain", "w_broken"}) {
    contexts.game().ReplaceWorld(world);
    ButterflyEventExtensions::CreateButterflyEvent(contexts.meta());
    EXPECT_FALSE(contexts.meta().hasButterflyEvent()) << world;
  }
  contexts.game().ReplaceWorld("w_butterflies");
  ButterflyEventExtensions::CreateButterflyEvent(contexts.meta());
  MetaEntity* event = Event();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->uniqueId().id, "butterfly_event_data");
  EXPECT_EQ(event->level().value, 1);
  EXPECT_EQ(event->piece().value, 0);
  EXPECT_EQ(event->butterflyEvent().state, ButterflyEventState::ACTIVE);
  EXPECT_EQ(event->butterflyEventStats().data.eventIndex, 1);
  EXPECT_EQ(event->butterflyEventStats().data.playerStartLevel, 15);
  // 2026-01-01 is a Thursday: the next Monday's midnight.
  ASSERT_TRUE(event->butterflyEvent().resetDate.has_value());
  EXPECT_EQ(event->butterflyEvent().resetDate->ToIsoString(), "2026-01-05T00:00:00Z");
}

TEST_F(ButterflyEventTest, EachLevelPaysItsRewardOnceWithItsSeedAndTheLastCompletesTheEvent) {
  ButterflyEventExtensions::CreateButterflyEvent(contexts.meta());
  ButterflyLevelUpSystem levelUp(contexts);
  MetaEntity* event = Event();
  // Exactly the need of level 1, so nothing is left over after the level-up.
  event->ReplacePiece(2);
  levelUp.Execute();
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].source, "butterfly_event1");
  // The event index and the level are both 1 here. The seed is a hash of that text, so it comes
  // out the same each time for the same text.
  EXPECT_EQ(paid[0].seed, TextHash::Seed("1_1"));
  EXPECT_EQ(event->level().value, 2);
  EXPECT_EQ(event->piece().value, 0);
  EXPECT_TRUE(event->isButterflyEventStageCompleted());
  EXPECT_EQ(event->butterflyEvent().state, ButterflyEventState::ACTIVE);

  // Pieces beyond the need carry over; the last level completes the event.
  event->ReplacePiece(5);
  levelUp.Execute();
  ASSERT_EQ(paid.size(), 2u);
  EXPECT_EQ(paid[1].source, "butterfly_event2");
  EXPECT_EQ(event->level().value, 3);
  // Level 2 needs 4 of the 5 pieces. The level then stands at 3, one past the two that are
  // configured, and this marks the end.
  EXPECT_EQ(event->piece().value, 1);
  EXPECT_EQ(event->butterflyEvent().state, ButterflyEventState::COMPLETED);
  event->ReplacePiece(9);
  levelUp.Execute();
  EXPECT_EQ(paid.size(), 2u) << "nothing past the last level";
}

TEST_F(ButterflyEventTest, APassedResetDateStartsTheNextEventWithinTwoFrames) {
  ButterflyEventExtensions::CreateButterflyEvent(contexts.meta());
  // The reset date lies a minute before the start of the test clock, so it has passed from the
  // outset.
  Event()->ReplaceButterflyEvent(DateTime::FromUnixSeconds(kStartClock - 60), ButterflyEventState::COMPLETED);
  Event()->ReplaceLevel(3);
  RefreshButterflyEventSystem refresh(contexts);
  refresh.Initialize();
  // The same values once more, so that this write is a change that happens with the refresh system
  // already initialized.
  Event()->ReplaceButterflyEvent(Event()->butterflyEvent().resetDate, ButterflyEventState::COMPLETED);
  for (int frame = 0; frame < 2; ++frame) {
    RunFrames(1);
    refresh.Execute();
  }
  // Looked up again, because the new event need not be the same entity as the old one.
  MetaEntity* event = Event();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->butterflyEventStats().data.eventIndex, 2);
  EXPECT_EQ(event->level().value, 1);
  EXPECT_EQ(event->butterflyEvent().state, ButterflyEventState::ACTIVE);
  ButterflyEventConfigComponent_VisualData look;
  ASSERT_TRUE(ButterflyEventExtensions::GetVisualInfo(look));
  // The look follows from the event index: 2 modulo 2 is 0, the first entry.
  EXPECT_EQ(look.icon, "Butterflies#blue") << "event 2 of two looks";
  refresh.TearDown();
}

TEST_F(ButterflyEventTest, TheGoldAmountGrowsWithTheLevelsAboveTheUnlockLevel) {
  struct Case {
    int32_t startLevel;
    double expected;
  };
  GetButterflyEventGoldAmountVSF gold;
  gold.baseAmount = 50.0;
  // The base of 50 is multiplied by the levels above 11, but at least once: 15 gives 50 * 4 = 200,
  // 12 gives 50 * 1, and 9, which lies below the unlock level, also gives 50.
  for (const Case c : {Case{15, 200}, Case{9, 50}, Case{12, 50}}) {
    contexts.meta().ReplacePlayerLevel(c.startLevel);
    // The event stores the player's level when it is created, so the level is replaced first and
    // the event made anew in each pass.
    ButterflyEventExtensions::CreateButterflyEvent(contexts.meta());
    EXPECT_DOUBLE_EQ(gold.Execute(nullptr).As<double>(), c.expected) << c.startLevel;
  }
}

TEST_F(ButterflyEventTest, TheHeroCatchesOneButterflyAStepInFrontOfItWithinItsHarvestRadius) {
  ButterflyEventExtensions::CreateButterflyEvent(contexts.meta());
  MetaEntity* stats = contexts.meta().CreateEntity();
  stats->AddUnitStats({});
  stats->isHeroStats(true);
  UnitStatExtensions::SetBaseValue(stats->unitStats(), HeroStatTypes::HARVEST_RADIUS, 0.3);
  GameEntity* hero = contexts.game().CreateEntity();
  hero->AddPosition({0, 0, 0});
  hero->AddHero(false, {1, 0});
  // About 0.61 from the hero, while the harvest radius of 0.3 and the collider's 0.1 make only
  // 0.4. It can be caught only because the search is centred in front of the hero, along its
  // direction (1, 0).
  GameEntity* near = Butterfly({0.6f, 0.1f, 0});
  GameEntity* second = Butterfly({0.8f, -0.1f, 0});
  GameEntity* behind = Butterfly({-0.6f, 0, 0});
  // Within reach like the first one, but already destroyed, so it must be passed over and add no
  // piece.
  GameEntity* gone = Butterfly({0.6f, 0, 0});
  gone->isDestroyed(true);
  CollectButterflySystem collect(contexts);

  // Walking without collecting catches nothing.
  hero->ReplaceHero(false, {1, 0});
  collect.Execute();
  EXPECT_EQ(Event()->piece().value, 0);

  hero->ReplaceHero(true, {1, 0});
  collect.Execute();
  // Which of the two is found first is left open, so the test counts them and does not name one.
  const int caught = (near->isButterflyCollected() ? 1 : 0) + (second->isButterflyCollected() ? 1 : 0);
  EXPECT_EQ(caught, 1) << "one butterfly a step";
  EXPECT_EQ(Event()->piece().value, 1);
  EXPECT_FALSE(Event()->isLevelUp());
  EXPECT_FALSE(gone->isButterflyCollected());

  hero->ReplaceHero(true, {1, 0});
  // The butterfly caught before is destroyed by now, so the second step takes the other one.
  collect.Execute();
  EXPECT_TRUE(near->isButterflyCollected() && near->isDestroyed());
  EXPECT_TRUE(second->isButterflyCollected() && second->isDestroyed());
  // The pieces stay at 2 because no level-up system runs here; collecting only sets the flag.
  EXPECT_EQ(Event()->piece().value, 2);
  EXPECT_TRUE(Event()->isLevelUp()) << "two pieces make level 1";

  hero->ReplaceHero(true, {1, 0});
  collect.Execute();
  EXPECT_FALSE(behind->isButterflyCollected()) << "out of reach behind the hero";
  EXPECT_EQ(Event()->piece().value, 2);
}

TEST_F(ButterflyEventTest, TheViewModelShowsTheLevelPiecesAndTheRewardsThatArePaid) {
  contexts.game().ReplaceWorld("w_gold");
  // The rewards are paid into these wallets, which start at 0 so that the balance equals what was
  // paid.
  for (const char* id : {"gold", "diamond"}) {
    MetaEntity* wallet = contexts.meta().CreateEntity();
    wallet->AddUniqueId(id);
    wallet->AddCurrency(0);
  }
  ButterflyEventExtensions::CreateButterflyEvent(contexts.meta());
  MetaEventSystems events(contexts);
  ButterflyLevelUpSystem levelUp(contexts);
  ButterflyEventViewModel model;
  // The event has to exist already, since the model takes its first values from it here, before
  // any event is delivered.
  model.Initialize(BindingValue());
  EXPECT_EQ(model.TotalLevel(), 3);
  EXPECT_EQ(model.UnlockLevel(), 11);
  EXPECT_EQ(model.Name(), "Butterflies/name/bf_gold");
  EXPECT_EQ(model.Level(), 1);
  EXPECT_EQ(model.Piece(), 0);
  EXPECT_EQ(model.RequiredPieces(), 1);
  EXPECT_FALSE(model.IsReadyToCollect());
  // This level's reward as the first template, the next two as the second.
  const auto cells = model.Rewards();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->index, 0);
  EXPECT_EQ(cells[1]->index, 1);
  EXPECT_EQ(cells[2]->index, 1);
  ASSERT_NE(model.CurrentReward(), nullptr);
  EXPECT_EQ(model.CurrentReward()->reward.first, "gold");
  // Kept for comparison with the real payment further down: what the player is shown and what is
  // paid must be the same amount.
  const double previewed = model.CurrentReward()->reward.second->amount;
  EXPECT_DOUBLE_EQ(previewed, 40) << "10 a level above the unlock level, 15 - 11";
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 0) << "a preview pays nothing";

  MetaEntity* event = Event();
  event->ReplacePiece(1);
  // Set by hand here; in the collecting test it is CollectButterflySystem that sets it. The model
  // sees both changes only after events.Execute().
  event->isLevelUp(true);
  events.Execute();
  EXPECT_TRUE(model.IsReadyToCollect());
  // Pays and raises the level. The model catches up with the events call that follows, which is
  // why the two run in this order.
  levelUp.Execute();
  events.Execute();
  EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), previewed);
  EXPECT_EQ(model.Level(), 2);
  EXPECT_FALSE(model.IsReadyToCollect());
  ASSERT_EQ(model.Rewards().size(), 2u) << "levels 2 and 3 are left";
  EXPECT_EQ(model.CurrentReward()->reward.first, "diamond");

  // After the last level the count asks for one piece of a completed event.
  event->ReplaceLevel(4);
  event->ReplaceButterflyEvent(event->butterflyEvent().resetDate, ButterflyEventState::COMPLETED);
  events.Execute();
  EXPECT_TRUE(model.IsEventCompleted());
  // The entity says level 4, one past the three that exist, and the model shows the last real
  // level.
  EXPECT_EQ(model.Level(), 3);
  EXPECT_EQ(model.RequiredPieces(), 1);
  model.Destroy();
}

TEST_F(ButterflyEventTest, ALevelUpPopupClosingStartsTheEventOnceTheFeatureIsUnlocked) {
  RefreshButterflyEventSystem refresh(contexts);
  refresh.Initialize();
  const auto close = [&](const char* popup) {
    // Closing a popup is only reported by the signal; the event is looked for after the Execute()
    // that follows.
    UIPopupShortcutBase::OnPopupClose.Raise(popup);
    refresh.Execute();
  };
  close("level_up_popup");
  EXPECT_FALSE(contexts.meta().hasButterflyEvent()) << "the feature is still locked";
  MetaFeatures::SODA_EVENT.Unlock();
  close("shop_popup");
  EXPECT_FALSE(contexts.meta().hasButterflyEvent()) << "only a level-up popup";
  close("level_up_popup");
  ASSERT_TRUE(contexts.meta().hasButterflyEvent());
  // A marker: a new event would start at 0 pieces, so the 1 shows that the old one was kept.
  Event()->ReplacePiece(1);
  close("ingame_event_level_up_popup");
  EXPECT_EQ(Event()->piece().value, 1) << "a running event stays";
  EXPECT_EQ(Event()->butterflyEventStats().data.eventIndex, 1);
  // The system is torn down first and the event destroyed afterwards. With no event running and
  // the feature unlocked, a system that still listened would create a new one at the next close.
  refresh.TearDown();
  Event()->Destroy();
  close("level_up_popup");
  EXPECT_FALSE(contexts.meta().hasButterflyEvent()) << "no longer listening";
}

}  // namespace
