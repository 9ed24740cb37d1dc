/*
 * Checks what the pets' gain after an absence does beyond returning a value: the popup it opens
 * and the analytics event it logs. The fixture runs the real app and game services over the order
 * fixture's world, with one equipped pet and one order for "pa_b". Each test calls PetIdleGain
 * with a length of absence, then reads the log and the popup's list of shown properties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/island/offline/IdleGainPopupProperties.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "support/AnalyticsEvents.h"
#include "tests/game/world/orders/OrderFixture.h"
#include "ui/registry/UIViews.h"

namespace {

// The pets' gain after time away, with the game's queue and analytics.
class PetIdleGainServicesTest : public orders_testing::OrderTest {
 protected:
  void SetUp() override {
    OrderTest::SetUp();
    AppServices::Initialize();
    GameServices::Initialize();
    Prepare();  // the services' start leaves entities of its own
    // The events are read back from the log, so logging has to be on.
    Dbg::isLoggable = true;
    // The popup's list outlives the fixture, so it is cleared before and after each test.
    UIViews::Popup::IdlePetGain.ClearShown();
    MakePlants(5);
    meta().CreateEntity()->AddEquippedItem("Pet", 0);
    SetHeroStat(HeroStatTypes::IDLE_GAIN, 1);
    MakeOrder(orders_testing::Requirements{{"pa_b", 9}});
    // Comes last, so that nothing logged during the set-up is counted as an event of the test.
    log.Clear();
  }
  void TearDown() override {
    UIViews::Popup::IdlePetGain.ClearShown();
    Dbg::isLoggable = false;
    GameServices::Destroy();
    AppServices::Destroy();
    OrderTest::TearDown();
  }
};

TEST_F(PetIdleGainServicesTest, AnHourAwayQueuesThePetGainPopupAndReportsTheOfflineGain) {
  // 3600 s of the row's (0.75 × 3 + 0.25 × 5) an hour: 3 of what the order lacks.
  const OfflineTimeExtensions::PetGain pet = OfflineTimeExtensions::PetIdleGain(3600);
  // The hourly 2.25 + 1.25 = 3.5 comes out as 3: the half is dropped, not rounded up.
  ASSERT_EQ(pet.gain, 3);
  ASSERT_EQ(pet.materials, std::vector<std::string>{"pa_b"});

  const std::vector<Json> events = testing_support::AnalyticsEvents(log, "offline_gain");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["type"], "pet_offline_gain");
  EXPECT_DOUBLE_EQ(events[0]["duration"].get<double>(), 3600);
  EXPECT_EQ(events[0]["rewards"], R"({"pa_b":3})") << "rewards go as JSON text";

  ASSERT_EQ(UIViews::Popup::IdlePetGain.Shown().size(), 1u) << "the default queue shows it at once";
  const auto& materials = UIViews::Popup::IdlePetGain.Shown().back().materials;
  ASSERT_EQ(materials.size(), 1u);
  EXPECT_EQ(materials[0].first, "pa_b");
  EXPECT_DOUBLE_EQ(materials[0].second->amount, 3);
}

TEST_F(PetIdleGainServicesTest, TooShortAnAbsenceShowsAndReportsNothing) {
  // One second under ten minutes.
  OfflineTimeExtensions::PetIdleGain(599);
  EXPECT_TRUE(testing_support::AnalyticsEvents(log, "offline_gain").empty());
  EXPECT_TRUE(UIViews::Popup::IdlePetGain.Shown().empty());
}

}  // namespace
