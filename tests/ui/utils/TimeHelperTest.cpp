/*
 * Checks clock texts, date texts, conversion to and from epoch seconds, and durations written with
 * units. Most of the cases sit on a boundary, where a value is cut, carried to the next unit or
 * held at a limit. Only the unit texts need the localization services, so only they use a fixture.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/localization/LocalizationPackage.h"
#include "save/persistence/CorePersistenceService.h"
#include "save/persistence/PersistenceService.h"
#include "support/EngineFixture.h"
#include "ui/localization/LocalizationService.h"
#include "ui/utils/TimeHelper.h"

namespace {

TEST(TimeHelper, ClockTextsKeepTheirMinutesAndChooseTheirFormByTheDurationShown) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Under a minute a clock still reads as one: 04:57 counts down to 00:58,
  // never to a bare 58.
  const Case cases[] = {{0, "00:00"},          {0.4, "00:00"},          {5, "00:05"},
                        {58, "00:58"},         {59.4, "00:59"},         {59.9996, "01:00"},
                        {60, "01:00"},         {125, "02:05"},          {297, "04:57"},
                        {3599, "59:59"},       {3599.9996, "01:00:00"}, {3600, "01:00:00"},
                        {3725, "01:02:05"},    {86399, "23:59:59"},     {86399.9996, "1:00:00:00"},
                        {86400, "1:00:00:00"}, {200000, "2:07:33:20"},  {-5, "00:05"},
                        {-125, "02:05"},       {-3725, "01:02:05"}};
  // A fraction is cut, so 59.4 reads 00:59, but a value within a hair of the next second is
  // carried up. The form is chosen after that: 3599.9996 already reads as an hour. Negative
  // durations show their size without a sign. 200000 s is 2 days, 7 hours, 33 minutes and 20
  // seconds.
  for (const Case& c : cases) EXPECT_EQ(TimeHelper::FormatTime(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(TimeHelper::FormatTime(125.0f), "02:05");
  EXPECT_EQ(TimeHelper::FormatTime(1e300), "106481481481:11:33:20") << "held at the largest duration";
}

TEST(TimeHelper, SecondChangesFollowTheWholeParts) {
  EXPECT_TRUE(TimeHelper::IsSecondChanged(1.9f, 2.0f));
  EXPECT_FALSE(TimeHelper::IsSecondChanged(2.0f, 2.9f));
  // The direction does not matter: a countdown from 3.0 to 2.5 changes the whole part from 3 to 2.
  EXPECT_TRUE(TimeHelper::IsSecondChanged(3.0, 2.5));
  EXPECT_FALSE(TimeHelper::IsSecondChanged(2.1, 2.8));
}

TEST(TimeHelper, DateTimeTextsCutTheSecondAndApplyNoZone) {
  const DateTime whole = *DateTime::ParseIso("2026-01-02T03:04:05Z");
  EXPECT_EQ(TimeHelper::FormatDateTime(whole), "2026-01-02 03:04:05");
  EXPECT_EQ(TimeHelper::FormatDateTime(whole.AddSeconds(0.999)), "2026-01-02 03:04:05");
  EXPECT_EQ(TimeHelper::FormatDateTime(DateTime{}), "0001-01-01 00:00:00");
}

TEST(TimeHelper, EpochSecondsUseSixtyFourBits) {
  const DateTime year2040 = *DateTime::ParseIso("2040-01-01T00:00:00Z");
  // This is above 2147483647, the largest value that 32 signed bits can hold.
  EXPECT_EQ(TimeHelper::ToEpoch(year2040), 2208988800);
  EXPECT_EQ(TimeHelper::FromEpoch(2208988800), year2040);
  EXPECT_EQ(TimeHelper::ToEpoch(TimeHelper::EpochStart), 0);
  EXPECT_EQ(TimeHelper::ToEpoch(TimeHelper::EpochStart.AddSeconds(-1.5)), -1) << "cut toward zero";
  // 2 to the power of 60 seconds lies far beyond the dates that can be represented; it throws and
  // is not held at a limit.
  EXPECT_THROW(TimeHelper::FromEpoch(int64_t{1} << 60), std::out_of_range);
}

// The localization package is global, so it is reset on both sides of each test, and the expected
// unit texts are those shown with no package loaded.
class TimeHelperUnits : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LocalizationPackage::Reset();
  }
  void TearDown() override {
    LocalizationPackage::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(TimeHelperUnits, UnitTextsShowTheirDepthOfNonZeroParts) {
  PersistenceService prefs;
  // Each service takes a pointer to the one before it, so the order of these declarations also
  // makes them go away in a safe sequence, last one first.
  CorePersistenceService core(&prefs);
  LocalizationService localization(&core);
  struct Case {
    double seconds;
    bool showDays;
    int depth;
    const char* text;
  };
  // 90061 s is 1 day, 1 hour, 1 minute and 1 second; depth 3 drops the second, and without days
  // the hours become 25. Parts that are zero are skipped and do not use up depth: 86405 at depth 2
  // gives 1d 5s. With nothing to show the text is empty.
  const Case cases[] = {{90061, true, 3, "1d 1h 1min"}, {90061, false, 2, "25h 1min"},
                        {86405, true, 2, "1d 5s"},      {93784, true, 4, "1d 2h 3min 4s"},
                        {93784, true, 2, "1d 2h"},      {3600, true, 4, "1h"},
                        {90061, true, 0, ""},           {0, true, 4, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(TimeHelper::FormatTimeChars(c.seconds, c.showDays, c.depth, localization), c.text) << c.seconds;
}

}  // namespace
