#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/TextHash.h"
#include "game/core/config/ConfigManager.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "game/events/butterfly/ButterflyEventSystems.h"
#include "game/events/butterfly/GetButterflyEventGoldAmountVSF.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "support/EngineFixture.h"

namespace {

// Each paid level leaves its call's source and seed here.
struct Paid {
  std::string source;
  std::optional<int32_t> seed;
};
std::vector<Paid> paid;

class RecordRewardVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* data) const override {
    if (data != nullptr) paid.push_back({data->source, data->seed});
    return ScriptValue();
  }
};

constexpr const char* kConfig = R"js({
  "w_butterflies": {"WorldConfig": {"canEvent": "bf"}},
  "w_plain": {"WorldConfig": {}},
  "w_broken": {"WorldConfig": {"canEvent": "nothing_of_that_name"}},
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
    ASSERT_TRUE(ConfigManager::LoadJsonData(kConfig));
    contexts.meta().SetPlayerLevel(15);
    contexts.game().SetWorld("w_butterflies");
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  MetaEntity* Event() { return contexts.meta().butterflyEventEntity(); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(ButterflyEventTest, OnlyAWorldThatNamesAnEventGetsOneAtLevelOne) {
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
  event->ReplacePiece(2);
  levelUp.Execute();
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].source, "butterfly_event1");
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
  EXPECT_EQ(event->piece().value, 1);
  EXPECT_EQ(event->butterflyEvent().state, ButterflyEventState::COMPLETED);
  event->ReplacePiece(9);
  levelUp.Execute();
  EXPECT_EQ(paid.size(), 2u) << "nothing past the last level";
}

TEST_F(ButterflyEventTest, APassedResetDateStartsTheNextEventWithinTwoFrames) {
  ButterflyEventExtensions::CreateButterflyEvent(contexts.meta());
  Event()->ReplaceButterflyEvent(DateTime::FromUnixSeconds(kStartClock - 60), ButterflyEventState::COMPLETED);
  Event()->ReplaceLevel(3);
  RefreshButterflyEventSystem refresh(contexts);
  refresh.Initialize();
  Event()->ReplaceButterflyEvent(Event()->butterflyEvent().resetDate, ButterflyEventState::COMPLETED);
  for (int frame = 0; frame < 2; ++frame) {
    RunFrames(1);
    refresh.Execute();
  }
  MetaEntity* event = Event();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->butterflyEventStats().data.eventIndex, 2);
  EXPECT_EQ(event->level().value, 1);
  EXPECT_EQ(event->butterflyEvent().state, ButterflyEventState::ACTIVE);
  ButterflyEventConfigComponent_VisualData look;
  ASSERT_TRUE(ButterflyEventExtensions::GetVisualInfo(look));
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
  for (const Case c : {Case{15, 200}, Case{9, 50}, Case{12, 50}}) {
    contexts.meta().ReplacePlayerLevel(c.startLevel);
    ButterflyEventExtensions::CreateButterflyEvent(contexts.meta());
    EXPECT_DOUBLE_EQ(gold.Execute(nullptr).As<double>(), c.expected) << c.startLevel;
  }
}

}  // namespace
