/*
 * Tests the calendar arithmetic of DateTime, which rests on a signed tick count whose zero is
 * midnight of 0001-01-01. Days are numbered from that midnight, and day starts, weekdays, day
 * differences and same-day checks must all agree with that numbering. The tables crowd around
 * midnights, leap days, year ends and moments before tick zero, where rounding in the wrong
 * direction would move a moment into a neighboring day.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/utils/DateTime.h"

namespace {

// The result is unwrapped without a check, so every text in the tables has to parse.
DateTime At(const char* iso) { return DateTime::ParseIso(iso).value(); }

}  // namespace

// Each row is checked against its expected texts and also against identities that tie the methods
// to each other, so an error in one method cannot hide behind a matching table entry.
TEST(DateTimeDays, EachMomentFallsInTheDayThatHoldsItAtEveryEdge) {
  struct Case {
    const char* moment;
    const char* midnight;      // the start of its day
    const char* nextMidnight;  // the first midnight after it
    int32_t weekday;           // Monday 0
    int32_t dayOfMonth;
  };
  // The February rows cover the century rule: 2000 has a 29th and 2100 has none. The last row
  // steps past year 9999, so the year is written with five digits.
  const Case cases[] = {
      {"2026-12-30T12:00:00Z", "2026-12-30T00:00:00Z", "2026-12-31T00:00:00Z", 2, 30},
      {"2026-12-30T00:00:00Z", "2026-12-30T00:00:00Z", "2026-12-31T00:00:00Z", 2, 30},
      // The last tick of a day, which a division in seconds rounds onto the
      // next midnight.
      {"2026-12-30T23:59:59.9999999Z", "2026-12-30T00:00:00Z", "2026-12-31T00:00:00Z", 2, 30},
      {"2026-12-31T23:59:59.9999999Z", "2026-12-31T00:00:00Z", "2027-01-01T00:00:00Z", 3, 31},
      {"2027-01-01T00:00:00Z", "2027-01-01T00:00:00Z", "2027-01-02T00:00:00Z", 4, 1},
      {"2024-02-28T23:59:59.9999999Z", "2024-02-28T00:00:00Z", "2024-02-29T00:00:00Z", 2, 28},
      {"2024-02-29T23:59:59.9999999Z", "2024-02-29T00:00:00Z", "2024-03-01T00:00:00Z", 3, 29},
      {"2023-02-28T18:00:00Z", "2023-02-28T00:00:00Z", "2023-03-01T00:00:00Z", 1, 28},
      {"2100-02-28T18:00:00Z", "2100-02-28T00:00:00Z", "2100-03-01T00:00:00Z", 6, 28},
      {"2000-02-29T06:00:00Z", "2000-02-29T00:00:00Z", "2000-03-01T00:00:00Z", 1, 29},
      {"1970-01-01T00:00:00Z", "1970-01-01T00:00:00Z", "1970-01-02T00:00:00Z", 3, 1},
      {"1969-12-31T23:59:59.9999999Z", "1969-12-31T00:00:00Z", "1970-01-01T00:00:00Z", 2, 31},
      {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00Z", "0001-01-02T00:00:00Z", 0, 1},
      // Before the first day of the count, where a division toward zero
      // would put the moment in the day after it.
      {"0000-12-31T23:59:59.9999999Z", "0000-12-31T00:00:00Z", "0001-01-01T00:00:00Z", 6, 31},
      {"0000-12-31T00:00:00Z", "0000-12-31T00:00:00Z", "0001-01-01T00:00:00Z", 6, 31},
      {"0000-12-30T23:59:59Z", "0000-12-30T00:00:00Z", "0000-12-31T00:00:00Z", 5, 30},
      {"9999-12-31T23:59:59.9999999Z", "9999-12-31T00:00:00Z", "10000-01-01T00:00:00Z", 4, 31},
  };
  for (const Case& c : cases) {
    const DateTime moment = At(c.moment);
    EXPECT_EQ(moment.DatePart().ToIsoString(), c.midnight) << c.moment;
    EXPECT_EQ(moment.NextMidnight().ToIsoString(), c.nextMidnight) << c.moment;
    EXPECT_EQ(moment.DayIndex(), moment.DatePart().DayIndex()) << c.moment;
    // Holds for a moment exactly at midnight too: its next midnight is a full day later, not the
    // moment itself.
    EXPECT_EQ(moment.NextMidnight().DayIndex(), moment.DayIndex() + 1) << c.moment;
    EXPECT_EQ(DateTime::FromDayIndex(moment.DayIndex()), moment.DatePart()) << c.moment;
    // This sum and the two bounds below leave only one possible split, the one that rounds down.
    // One tick before zero belongs to the day that starts at -kTicksPerDay, with kTicksPerDay - 1
    // ticks into it.
    EXPECT_EQ(moment.DatePart().ticks + moment.TicksIntoDay(), moment.ticks) << c.moment;
    EXPECT_GE(moment.TicksIntoDay(), 0) << c.moment;
    EXPECT_LT(moment.TicksIntoDay(), DateTime::kTicksPerDay) << c.moment;
    // Day 0 is a Monday, so the weekday is the day index modulo 7, taken as non-negative. Index
    // 739979 leaves 2, a Wednesday, and index -1 must give 6, a Sunday, not -1.
    EXPECT_EQ(moment.Weekday(), c.weekday) << c.moment;
    EXPECT_EQ(moment.DayOfMonth(), c.dayOfMonth) << c.moment;
  }
}

TEST(DateTimeDays, DaysCountFromTheFirstDayOfTheCalendarAndTheUnixEpochIsAMidnight) {
  EXPECT_EQ(DateTime{0}.DayIndex(), 0);
  EXPECT_EQ(DateTime{DateTime::kTicksPerDay - 1}.DayIndex(), 0);
  EXPECT_EQ(DateTime{DateTime::kTicksPerDay}.DayIndex(), 1);
  // Below zero the index rounds down: the ticks from -kTicksPerDay to -1 are all day -1, and one
  // tick earlier is day -2. Rounding toward zero would put tick -1 into day 0.
  EXPECT_EQ(DateTime{-1}.DayIndex(), -1);
  EXPECT_EQ(DateTime{-DateTime::kTicksPerDay}.DayIndex(), -1);
  EXPECT_EQ(DateTime{-DateTime::kTicksPerDay - 1}.DayIndex(), -2);
  // The two epoch constants are stated separately, so both directions are checked to keep them in
  // step.
  EXPECT_EQ(DateTime{DateTime::kUnixEpochTicks}.DayIndex(), DateTime::kUnixEpochDay);
  EXPECT_EQ(DateTime::FromDayIndex(DateTime::kUnixEpochDay).ticks, DateTime::kUnixEpochTicks);
  // A literal number, so the count is also anchored to something other than the class's own
  // constants.
  EXPECT_EQ(At("2026-12-30T12:00:00Z").DayIndex(), 739'979);
}

TEST(DateTimeDays, AddingDaysKeepsTheTimeOfDayAcrossLeapDaysAndYearEnds) {
  struct Case {
    const char* from;
    int64_t days;
    const char* to;
  };
  // The same step of 366 days spans exactly one year from 2024 because that year is a leap year.
  // Negative and zero steps are covered too, including one that crosses below tick zero.
  const Case cases[] = {
      {"2024-02-28T10:30:00Z", 1, "2024-02-29T10:30:00Z"},
      {"2024-02-28T10:30:00Z", 2, "2024-03-01T10:30:00Z"},
      {"2023-02-28T10:30:00Z", 1, "2023-03-01T10:30:00Z"},
      {"2026-12-31T23:59:59.9999999Z", 1, "2027-01-01T23:59:59.9999999Z"},
      {"2027-01-01T00:00:00Z", -1, "2026-12-31T00:00:00Z"},
      {"2024-01-01T00:00:00Z", 366, "2025-01-01T00:00:00Z"},
      {"0001-01-01T08:00:00Z", -1, "0000-12-31T08:00:00Z"},
      {"2026-06-15T12:00:00Z", 0, "2026-06-15T12:00:00Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.from).AddDays(c.days).ToIsoString(), c.to) << c.from << " + " << c.days;
}

// The result is the difference of the day numbers, not the elapsed time divided by a day.
TEST(DateTimeDays, SameDayAndCalendarDaysCountMidnightsNotSpansOfADay) {
  struct Case {
    const char* earlier;
    const char* later;
    int64_t days;
  };
  // One tick across midnight counts as 1, and so does a span of nearly 48 hours from one midnight
  // to the end of the next day. Dividing the spans would give 0 for the 23 hours from noon to
  // 11:00.
  const Case cases[] = {
      {"2026-12-30T00:00:00Z", "2026-12-30T23:59:59.9999999Z", 0},
      {"2026-12-30T23:59:59.9999999Z", "2026-12-31T00:00:00Z", 1},
      {"2026-12-30T00:00:00Z", "2026-12-31T23:59:59Z", 1},
      {"2026-12-31T12:00:00Z", "2027-01-01T11:00:00Z", 1},
      {"2024-02-28T12:00:00Z", "2024-03-01T12:00:00Z", 2},
      {"2024-01-01T00:00:00Z", "2025-01-01T00:00:00Z", 366},
      {"2025-01-01T00:00:00Z", "2026-01-01T00:00:00Z", 365},
      {"0000-12-31T23:59:59.9999999Z", "0001-01-01T00:00:00Z", 1},
      {"0000-12-31T00:00:00Z", "0000-12-31T23:59:59Z", 0},
  };
  for (const Case& c : cases) {
    const DateTime earlier = At(c.earlier), later = At(c.later);
    EXPECT_EQ(later.CalendarDaysSince(earlier), c.days) << c.earlier << " to " << c.later;
    // Swapping the two moments only flips the sign, which also exercises negative differences.
    EXPECT_EQ(earlier.CalendarDaysSince(later), -c.days) << c.earlier << " to " << c.later;
    EXPECT_EQ(earlier.IsSameDay(later), c.days == 0) << c.earlier << " to " << c.later;
    EXPECT_EQ(later.IsSameDay(earlier), c.days == 0) << c.earlier << " to " << c.later;
  }
}
