/*
 * Runs the daily reward systems on a small made-up configuration and a clock set by hand, and
 * checks day progress, claims, chests, analytics and the view models. Start loads the
 * configuration and builds the systems; a test then moves the clock, raises a flag on the reward
 * entity and runs Frame, in which the systems act on it. Payments are read back from currencies
 * that start at zero and compared with previews taken before the claim.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../ServicesTestFixture.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/shop/daily_rewards/DailyRewardChestViewModel.h"
#include "game/shop/daily_rewards/DailyRewardExtensions.h"
#include "game/shop/daily_rewards/DailyRewardSystems.h"
#include "game/shop/daily_rewards/DailyRewardViewModel.h"
#include "game/shop/daily_rewards/DailyRewardsViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "platform/engine/Concat.h"
#include "platform/engine/GameObject.h"
#include "support/AnalyticsEvents.h"
#include "support/Currencies.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"

namespace {

using State = DailyRewardExtensions::State;

// Each weekday pays a different amount of gold, two candidates each, so a
// wrong pick or a wrong weekday shows in the sum.
std::string Config(int interval) {
  // Weekday 1 offers 10 or 11 gold, weekday 2 offers 20 or 21, up to 70 or 71 for weekday 7. No
  // two weekdays share an amount, so a sum tells which pool was drawn from.
  std::string days;
  for (int weekday = 1; weekday <= 7; ++weekday) {
    if (weekday > 1) days += ",";
    // The calls sit inside JSON strings, so their quotes must still carry a backslash in the
    // finished text; in this ordinary literal that takes three backslashes before each quote, in
    // the raw literal below just one.
    days += engine::Concat(
        "\"", std::to_string(weekday),
        "\": [\"#AddCurrency(\\\"currency\\\":\\\"gold\\\",\\\"amount\\\":", std::to_string(weekday * 10),
        ")\", \"#AddCurrency(\\\"currency\\\":\\\"gold\\\",\\\"amount\\\":", std::to_string(weekday * 10 + 1), ")\"]");
  }
  // Chests pay diamonds, 7 or 9, so their payment cannot be confused with a day's gold. The four
  // braces at the end close the day pool, the component, the entry and the document.
  return R"J({
    "daily": {"DailyRewardConfig": {"chestDayInterval": )J" +
         std::to_string(interval) + R"J(, "chestRewardPool": ["#AddCurrency(\"currency\":\"diamond\",\"amount\":7)",
      "#AddCurrency(\"currency\":\"diamond\",\"amount\":9)"], "dayRewardPool": {)J" +
         days + "}}}}";
}

constexpr double kDailyRewardJan1 = 1767225600;  // 2026-01-01T00:00:00Z
constexpr double kDailyRewardHour = 3600;
constexpr double kDailyRewardDay = 86400;

class DailyRewardTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    // Must be registered before Start loads the configuration, whose pools consist of calls to it.
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    // The clock stands at nine in the morning UTC until a test moves it, so the results do not
    // depend on the real date.
    SetClock(kDailyRewardJan1 + 9 * kDailyRewardHour);
    Dbg::isLoggable = true;  // analytics events show in the log
  }
  // The models are destroyed while the systems and contexts they listen to still exist, and the
  // systems are torn down before the services. The null checks cover tests that create no model or
  // end before Start. One test also calls this by hand between its cases.
  void TearDown() override {
    Dbg::isLoggable = false;
    UIViews::Popup::Reward.ClearShown();
    if (root != nullptr) engine().DestroyImmediate(root);
    if (systems) systems->TearDown();
    systems.reset();
    events.reset();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ServicesTest::TearDown();
  }
  // Configuration, currencies and the unlocked feature are in place before the systems initialize.
  // With both currencies at 0, Gold and Diamonds show exactly what has been paid since.
  void Start(int interval = 7) {
    ASSERT_TRUE(ConfigManager::LoadJsonData(Config(interval)));
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "diamond", 0);
    contexts.meta().SetMetaFeatureUnlock(std::vector<std::string>{});
    MetaFeatureUnlockExtensions::UnlockMetaFeature(contexts.meta(), "DailyLogin");
    systems = std::make_unique<DailyRewardSystems>(contexts);
    events = std::make_unique<MetaEventSystems>(contexts);
    systems->Initialize();
  }
  void SetClock(double unixSeconds) { engine().wallClock().SetManual(unixSeconds); }
  // The event systems run after the reward systems, so listeners hear in the same frame what a
  // claim or refresh changed; cleanup comes last, once both have seen the frame's flags.
  void Frame() {
    RunFrames(1);
    systems->Execute();
    events->Execute();
    systems->Cleanup();
  }
  // Dereferences the entity without a check, so it may be used only after Start.
  MetaEntity& Reward() { return *contexts.meta().dailyRewardEntity(); }
  // Only raises the flag; the payment happens when the systems run in the frame that follows.
  void Claim() {
    Reward().isClaimDailyReward(true);
    Frame();
  }
  void Refresh() {
    Reward().isRefreshDailyRewardDay(true);
    Frame();
  }
  double Gold() { return CurrencyExtensions::GetCurrency(contexts.meta(), "gold"); }
  double Diamonds() { return CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"); }
  // Adds amounts across currencies, which is meaningful here because each pool pays in a single
  // one. Entries without a reward count as zero.
  static double Sum(const std::vector<DailyRewardExtensions::Reward>& rewards) {
    double sum = 0;
    for (const auto& [id, entry] : rewards) sum += entry ? entry->amount : 0;
    return sum;
  }
  // Every model hangs under one root created on first use, so TearDown removes them all with a
  // single destroy.
  template <class T>
  T* Make() {
    if (root == nullptr) root = engine::GameObject::Create("Root");
    return engine::GameObject::Create("Model", root)->template AddComponent<T>();
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<DailyRewardSystems> systems;
  std::unique_ptr<MetaEventSystems> events;
  engine::GameObject* root = nullptr;
};

TEST_F(DailyRewardTest, ANewRewardOffersDayZeroAndTheDayMovesOnlyAfterAClaimOnALaterUtcDate) {
  Start();
  const MetaContext& meta = contexts.meta();
  EXPECT_EQ(DailyRewardExtensions::GetDailyRewardDayState(meta, 0), State::Claimable);
  EXPECT_EQ(DailyRewardExtensions::GetDailyRewardDayState(meta, 1), State::NonClaimable);
  EXPECT_EQ(DailyRewardExtensions::GetDailyRewardChestState(meta, 1), State::NonClaimable);
  EXPECT_TRUE(DailyRewardExtensions::HasUnclaimedDailyReward(meta));

  // A preview picks what the claim pays.
  const double preview = Sum(DailyRewardExtensions::PreviewDay(0));
  EXPECT_DOUBLE_EQ(Gold(), 0) << "a preview grants nothing";
  // The capture spans both claims, so the single event expected further down also proves that the
  // refused claim reports nothing.
  const testing_support::LogCapture log;
  // 23:59 is still the date the reward began on, so the refresh after this claim must not move the
  // day.
  SetClock(kDailyRewardJan1 + 23 * kDailyRewardHour + 59 * 60);
  Claim();
  EXPECT_DOUBLE_EQ(Gold(), preview);
  EXPECT_EQ(DailyRewardExtensions::GetDailyRewardDayState(meta, 0), State::Claimed);
  EXPECT_FALSE(DailyRewardExtensions::HasUnclaimedDailyReward(meta));
  Claim();
  EXPECT_DOUBLE_EQ(Gold(), preview) << "a second claim grants nothing";
  Refresh();
  EXPECT_EQ(meta.dailyReward().dayIndex, 0) << "the same date";
  const std::vector<Json> sent = testing_support::AnalyticsEvents(log, "daily_reward");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["reward_id"], 0);

  // 00:01 on the next date, only two minutes after the claim: what counts is the change of UTC
  // date, not 24 hours passing.
  SetClock(kDailyRewardJan1 + kDailyRewardDay + 60);
  Refresh();
  EXPECT_EQ(meta.dailyReward().dayIndex, 1);
  EXPECT_EQ(DailyRewardExtensions::GetDailyRewardDayState(meta, 1), State::Claimable);
  Refresh();
  EXPECT_EQ(meta.dailyReward().dayIndex, 1) << "an unclaimed day is not skipped";
}

TEST_F(DailyRewardTest, AMissedWeekKeepsTheDayAndEachDayPaysItsWeekdaysPool) {
  Start();
  // Day 5 is current and day 4 was the last one claimed. Eight days then go by without a claim,
  // and the refresh must neither skip day 5 nor start the week again.
  contexts.meta().ReplaceDailyReward(5, 4, DateTime::FromUnixSeconds(kDailyRewardJan1), 0);
  SetClock(kDailyRewardJan1 + 8 * kDailyRewardDay);
  Refresh();
  EXPECT_EQ(contexts.meta().dailyReward().dayIndex, 5);
  Claim();
  const double day5 = Gold();
  // Days count from 0 and weekdays from 1, so day 5 draws from weekday 6 and pays 60 or 61.
  EXPECT_TRUE(day5 == 60 || day5 == 61) << day5;
  SetClock(kDailyRewardJan1 + 9 * kDailyRewardDay);
  Refresh();
  EXPECT_EQ(contexts.meta().dailyReward().dayIndex, 6);
  // Day 13 draws from weekday 7, day 14 from weekday 1.
  for (const auto& [day, low] : {std::pair{13, 70.0}, std::pair{14, 10.0}}) {
    // Previews can look at days far ahead of the current one, so the wrap into the next week is
    // tested without playing through it.
    const double sum = Sum(DailyRewardExtensions::PreviewDay(day));
    EXPECT_TRUE(sum == low || sum == low + 1) << day << ": " << sum;
  }
}

TEST_F(DailyRewardTest, ChestsOpenOncePerIntervalAndReportTheirBox) {
  struct Case {
    int interval;
    int dayIndex;
    bool due;
  };
  // With an interval of 7 the first chest is due at day index 6, the seventh day, and not yet at
  // 5; with an interval of 1 it is due on the very first day.
  const Case cases[] = {{7, 5, false}, {7, 6, true}, {1, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.interval) + " at day " + std::to_string(c.dayIndex));
    // The framework has already set up the fixture once, so each case tears it down before
    // building a fresh one. The last case is left for the framework's own TearDown.
    TearDown();
    SetUp();
    Start(c.interval);
    // The day before the current one counts as claimed; for day index 0 this gives -1, meaning no
    // day yet.
    contexts.meta().ReplaceDailyReward(c.dayIndex, c.dayIndex - 1, DateTime{}, 0);
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardChestState(contexts.meta(), 1),
              c.due ? State::Claimable : State::NonClaimable);
    // Taken before the claim, so it can be compared with what is paid afterwards.
    const double preview = Sum(DailyRewardExtensions::PreviewChest(1));
    const testing_support::LogCapture log;
    // Claimed in two separate frames: the second must pay nothing and report nothing, and a chest
    // that is not due must refuse both.
    Reward().isClaimDailyRewardChest(true);
    Frame();
    Reward().isClaimDailyRewardChest(true);
    Frame();
    EXPECT_DOUBLE_EQ(Diamonds(), c.due ? preview : 0) << "paid once";
    EXPECT_EQ(contexts.meta().dailyReward().lastClaimedChestIndex, c.due ? 1 : 0);
    const std::vector<Json> boxes = testing_support::AnalyticsEvents(log, "box_open");
    // ASSERT, because boxes[0] is read below when the chest is due.
    ASSERT_EQ(boxes.size(), c.due ? 1u : 0u);
    if (c.due) {
      EXPECT_EQ(boxes[0]["box_id"], "chest_1");
      EXPECT_EQ(boxes[0]["type"], "daily_reward_chest");
      // The event carries its rewards as JSON text inside a string, hence the second parse.
      EXPECT_EQ(Json::parse(boxes[0]["rewards"].get<std::string>())["diamond"], preview);
    }
  }
}

TEST_F(DailyRewardTest, TheScreenShowsTheWeekTheChestsAndTheTimeToTheNextDate) {
  Start();
  // One hour before midnight UTC, which is the hour the remaining time must show.
  SetClock(kDailyRewardJan1 + 23 * kDailyRewardHour);
  auto* screen = Make<DailyRewardsViewModel>();
  std::vector<std::string> announced;
  screen->AddPropertyChanged(PropertyChangedHandler::From(
      [&](AViewModel*, const PropertyChangedEventArgs& args) { announced.push_back(args.propertyName); }));
  screen->Initialize(BindingValue());
  EXPECT_TRUE(screen->IsUnlocked());
  EXPECT_EQ(screen->CurrentDay(), 1);
  // Pairs each cell's day with its index, which is 1 only for the seventh day of the week and 0
  // for the rest.
  std::vector<std::pair<int32_t, int32_t>> days;
  for (const auto* cell : screen->Rewards()) days.emplace_back(*cell->data.get<int32_t>(), cell->index);
  EXPECT_EQ(days, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}}));
  EXPECT_EQ(screen->Chests(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // Five chests, one every 7 days, span 35 days, and the first day is 1 of them.
  EXPECT_FLOAT_EQ(screen->ChestProgression(), 1.0f / 35.0f);
  EXPECT_TRUE(screen->HasReward());
  EXPECT_EQ(screen->RemainingTime(), TimeHelper::FormatTimeChars(kDailyRewardHour, true, 2));
  // Once a second, and only a changed text is announced.
  announced.clear();
  screen->Update();
  // Half a second later the text may not be renewed yet, and the update before it ran with the
  // clock unmoved, so neither announces anything.
  SetClock(kDailyRewardJan1 + 23 * kDailyRewardHour + 0.5);
  screen->Update();
  EXPECT_EQ(std::count(announced.begin(), announced.end(), "RemainingTime"), 0);

  auto* day = Make<DailyRewardViewModel>();
  day->Initialize(BindingValue(int32_t{9}));
  // Day 9 is the third day of the second week: 9 modulo 7 is 2, plus 1 gives 3.
  EXPECT_EQ(day->DayInWeek(), 3);
  EXPECT_EQ(day->CurrentState(), State::NonClaimable);
  // The pool lists two candidates, but the cell shows just the one that was picked.
  ASSERT_EQ(day->Rewards().size(), 1u);
  EXPECT_EQ(day->Rewards()[0]->reward.first, "gold");
  // Created before the claim, so that the state checked after it must have reached a living cell
  // through its listener.
  auto* first = Make<DailyRewardViewModel>();
  first->Initialize(BindingValue(int32_t{0}));
  auto* chest = Make<DailyRewardChestViewModel>();
  chest->Initialize(BindingValue(int32_t{2}));
  // Chest 2 at an interval of 7 belongs to day 14.
  EXPECT_EQ(chest->Day(), 14);
  EXPECT_EQ(chest->CurrentState(), State::NonClaimable);

  // The screen only requests the claim; the frame after it pays and notifies the cells.
  screen->ClaimDayRewards();
  Frame();
  EXPECT_EQ(first->CurrentState(), State::Claimed) << "the cell follows the claim";
  EXPECT_FALSE(screen->HasReward());
  // Destroyed by hand instead of in TearDown, so the reward entity can still be asked whether any
  // listener stayed behind.
  first->Destroy();
  day->Destroy();
  chest->Destroy();
  EXPECT_FALSE(Reward().hasAnyDailyRewardListener()) << "the cells leave the reward's entity";
}

}  // namespace
