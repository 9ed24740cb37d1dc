/*
 * Checks cron parsing and the search for the next and previous occurrence against tables of UTC
 * instants. Ticks turns the readable instants into the tick counts the searches take, and Iso
 * turns results back into text, so a failure prints dates. Both searches are strict: an occurrence
 * equal to the starting instant is not returned. A walk forward and back then ties the two
 * searches together, and the last tests cover the calendar's ends and the wording of parse errors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cron/CronExpression.h"

namespace {

using cron::CronExpression;
using cron::CronFormatError;

constexpr int64_t kTicksPerSecond = CronExpression::kTicksPerSecond;
// The Unix epoch on the tick scale of CronExpression. Ticks adds it and Iso subtracts it, so both
// must use the same value.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// "2026-01-02T03:04:05" or with a fraction "...05.5", UTC. The C library does
// the calendar work, so these tests do not lean on the code under test.
int64_t Ticks(const std::string& iso) {
  std::tm tm{};
  double seconds = 0;
  if (std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%lf", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                  &seconds) != 6)
    throw std::invalid_argument("bad test instant " + iso);
  // std::tm counts years from 1900 and months from 0, so 2026-01 is stored as 126 and 0.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  const auto whole = static_cast<int>(seconds);
  tm.tm_sec = whole;
  // Adding 0.5 rounds to the nearest tick, because a double cannot hold a fraction such as
  // 0.9999999 exactly and plain truncation could lose a tick.
  const int64_t fraction = static_cast<int64_t>((seconds - whole) * kTicksPerSecond + 0.5);
  // timegm reads the fields as UTC; mktime would apply the machine's time zone and shift each
  // instant.
  return kUnixEpochTicks + static_cast<int64_t>(timegm(&tm)) * kTicksPerSecond + fraction;
}

std::string Iso(std::optional<int64_t> ticks) {
  if (!ticks) return "none";
  const int64_t unixTicks = *ticks - kUnixEpochTicks;
  // Rounds down for instants before 1970 too. One tick before the epoch gives whole = -1, hence
  // 23:59:59 with a positive remainder, where plain division would give 0 and a negative
  // remainder.
  auto whole = static_cast<std::time_t>(unixTicks >= 0 ? unixTicks / kTicksPerSecond
                                                       : -((-unixTicks + kTicksPerSecond - 1) / kTicksPerSecond));
  std::tm tm{};
  gmtime_r(&whole, &tm);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  std::string out = text;
  // A leftover fraction is appended, so a result that is not on a whole second cannot match an
  // expected text by accident.
  if (const int64_t rest = unixTicks - static_cast<int64_t>(whole) * kTicksPerSecond) out += "+" + std::to_string(rest);
  return out;
}

// One row of either table. The search starts at from, which is itself excluded from the answer.
struct Case {
  const char* expression;
  const char* from;
  const char* expected;  // "none" when there is no occurrence
};

TEST(CronExpression, NextOccurrenceTable) {
  const std::vector<Case> cases = {
      // Strictly after, at second 0.
      {"* * * * *", "2026-01-01T00:00:00", "2026-01-01T00:01:00"},
      {"* * * * *", "2026-01-01T00:00:30", "2026-01-01T00:01:00"},
      {"* * * * *", "2026-01-01T00:00:59.5", "2026-01-01T00:01:00"},
      {"* * * * *", "2026-01-01T00:00:59.9999999", "2026-01-01T00:01:00"},
      // Day, month and year rollovers.
      {"0 0 * * *", "2026-01-31T12:00:00", "2026-02-01T00:00:00"},
      {"0 12 * * *", "2026-12-31T12:00:00", "2027-01-01T12:00:00"},
      {"0 0 1 1 *", "2026-06-15T00:00:00", "2027-01-01T00:00:00"},
      {"59 23 31 12 *", "2026-12-31T23:59:00", "2027-12-31T23:59:00"},
      {"0 0 31 * *", "2026-01-31T00:00:00", "2026-03-31T00:00:00"},
      {"30 4 1,15 * *", "2026-04-15T04:30:00", "2026-05-01T04:30:00"},
      // Leap years.
      {"0 0 * * *", "2028-02-28T00:00:00", "2028-02-29T00:00:00"},
      {"0 0 * * *", "2027-02-28T00:00:00", "2027-03-01T00:00:00"},
      {"0 0 29 2 *", "2026-01-01T00:00:00", "2028-02-29T00:00:00"},
      {"0 0 29 2 *", "2024-02-29T00:00:00", "2028-02-29T00:00:00"},
      {"0 0 29 2 *", "2096-03-01T00:00:00", "2104-02-29T00:00:00"},  // 2100 is not a leap year
      {"0 0 29 2 *", "2000-01-01T00:00:00", "2000-02-29T00:00:00"},  // 2000 is
      // Never.
      {"0 0 30 2 *", "2026-01-01T00:00:00", "none"},
      {"0 0 31 4,6,9,11 *", "2026-01-01T00:00:00", "none"},
      {"0 0 * * *", "9999-12-31T00:00:00", "none"},
      // Weekdays: 2026-01-01 is a Thursday.
      {"0 9 * * MON", "2026-01-01T00:00:00", "2026-01-05T09:00:00"},
      {"0 9 * * 1-5", "2026-01-02T09:00:00", "2026-01-05T09:00:00"},
      {"0 0 * * 0", "2026-01-01T00:00:00", "2026-01-04T00:00:00"},
      {"0 0 * * 7", "2026-01-01T00:00:00", "2026-01-04T00:00:00"},
      {"0 0 * * sun", "2026-01-01T00:00:00", "2026-01-04T00:00:00"},
      {"0 0 * * FRI-SUN", "2026-01-03T00:00:00", "2026-01-04T00:00:00"},
      {"0 0 * * FRI-SUN", "2026-01-04T00:00:00", "2026-01-09T00:00:00"},
      {"0 0 * * 5-7", "2026-01-04T00:00:00", "2026-01-09T00:00:00"},
      {"0 0 * FEB-MAR SAT", "2026-01-01T00:00:00", "2026-02-07T00:00:00"},
      // Both day fields restricted: either one.
      {"0 0 13 * FRI", "2026-01-01T00:00:00", "2026-01-02T00:00:00"},
      {"0 0 13 * FRI", "2026-01-09T00:00:00", "2026-01-13T00:00:00"},
      // A day field starting with * leaves the other one in charge.
      {"0 0 */2 * MON", "2026-01-05T00:00:00", "2026-01-19T00:00:00"},
      {"0 0 29 2 */7", "2026-01-01T00:00:00", "2032-02-29T00:00:00"},  // a Sunday
      {"0 0 29 2 */7", "2032-03-01T00:00:00", "2060-02-29T00:00:00"},
      // Steps and lists.
      {"*/15 * * * *", "2026-01-01T00:44:59", "2026-01-01T00:45:00"},
      {"*/15 * * * *", "2026-01-01T23:45:00", "2026-01-02T00:00:00"},
      {"10-50/20 * * * *", "2026-01-01T00:30:00", "2026-01-01T00:50:00"},
      {"10-50/20 * * * *", "2026-01-01T00:50:00", "2026-01-01T01:10:00"},
      {"45/5 * * * *", "2026-01-01T00:56:00", "2026-01-01T01:45:00"},
      {"0 */6 * * *", "2026-01-01T19:00:00", "2026-01-02T00:00:00"},
      {"0 8-10,14 * * *", "2026-01-01T10:00:00", "2026-01-01T14:00:00"},
      {"0 0 1 */3 *", "2026-02-01T00:00:00", "2026-04-01T00:00:00"},
      // Month names, any case.
      {"0 0 1 jan,Jul *", "2026-02-01T00:00:00", "2026-07-01T00:00:00"},
      {"0 0 1 dec *", "2026-12-01T00:00:00", "2027-12-01T00:00:00"},
      // Six fields, seconds first.
      {"30 * * * * *", "2026-01-01T00:00:30", "2026-01-01T00:01:30"},
      {"*/10 * * * * *", "2026-01-01T00:00:05", "2026-01-01T00:00:10"},
      {"* * * * * *", "2026-01-01T00:00:00.5", "2026-01-01T00:00:01"},
      {"0 0 0 1 1 *", "2026-01-01T00:00:00", "2027-01-01T00:00:00"},
      {"59 59 23 31 12 *", "2026-06-01T00:00:00", "2026-12-31T23:59:59"},
      // Blanks around and between fields.
      {"  0\t0  1 1 *  ", "2026-01-01T00:00:00", "2027-01-01T00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expression) + " after " + c.from);
    auto expr = CronExpression::Parse(c.expression);
    // Comparing text rather than ticks also covers the empty result, which Iso writes as "none".
    EXPECT_EQ(Iso(expr->GetNextOccurrence(Ticks(c.from))), c.expected);
  }
}

TEST(CronExpression, PreviousOccurrenceTable) {
  // The half-second row shows the strictness from the other side: midnight itself is the answer
  // just after midnight, but from midnight exactly the answer is a day earlier. The last two rows
  // sit at the start of the calendar, where the first instant of year 1 can be found but has
  // nothing before it.
  const std::vector<Case> cases = {
      {"0 0 * * *", "2026-01-01T00:00:00", "2025-12-31T00:00:00"},
      {"0 0 * * *", "2026-01-01T00:00:00.5", "2026-01-01T00:00:00"},
      {"* * * * *", "2026-01-01T00:00:59", "2026-01-01T00:00:00"},
      {"*/15 * * * *", "2026-01-01T00:00:00", "2025-12-31T23:45:00"},
      {"0 0 29 2 *", "2027-01-01T00:00:00", "2024-02-29T00:00:00"},
      {"0 0 29 2 *", "2104-01-01T00:00:00", "2096-02-29T00:00:00"},
      {"0 0 31 * *", "2026-05-01T00:00:00", "2026-03-31T00:00:00"},
      {"0 9 * * MON", "2026-01-05T09:00:00", "2025-12-29T09:00:00"},
      {"0 0 13 * FRI", "2026-01-13T00:00:00", "2026-01-09T00:00:00"},
      {"0 0 1 jan,Jul *", "2026-07-01T00:00:00", "2026-01-01T00:00:00"},
      {"15 * * * * *", "2026-01-01T00:00:15", "2025-12-31T23:59:15"},
      {"0 0 30 2 *", "2026-01-01T00:00:00", "none"},
      {"0 0 1 1 *", "0001-01-01T00:00:00", "none"},
      {"0 0 1 1 *", "0001-01-01T00:00:01", "0001-01-01T00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expression) + " before " + c.from);
    auto expr = CronExpression::Parse(c.expression);
    EXPECT_EQ(Iso(expr->GetPreviousOccurrence(Ticks(c.from))), c.expected);
  }
}

// Walking forward through a schedule and back again visits the same
// instants, so the two searches agree on what the schedule is.
TEST(CronExpression, NextAndPreviousWalkTheSameSeries) {
  // The set mixes steps, either-day and both-day matching, a seconds field and rare dates. Forty
  // steps of "0 0 29 2 *" run from 2028 to 2188 and pass over 2100, which has no leap day.
  const std::vector<const char*> expressions = {"*/7 3-5 * * *", "0 0 13 * FRI",   "0 0 29 2 *",
                                                "0 0 */2 * MON", "20 */9 * * * *", "0 12 31 * *"};
  for (const char* text : expressions) {
    SCOPED_TRACE(text);
    auto expr = CronExpression::Parse(text);
    std::vector<int64_t> forward;
    int64_t t = Ticks("2026-01-01T00:00:00");
    for (int i = 0; i < 40; ++i) {
      auto next = expr->GetNextOccurrence(t);
      ASSERT_TRUE(next.has_value());
      // Fatal, because a search that returned its own start would fill the list with one instant
      // and make the walk back meaningless.
      ASSERT_GT(*next, t);
      forward.push_back(*next);
      t = *next;
    }
    // Stops at index 1: the occurrence before forward[0] lies at or before the starting instant
    // and was never recorded. The unsigned index also never drops below zero this way.
    for (size_t i = forward.size() - 1; i > 0; --i)
      EXPECT_EQ(Iso(expr->GetPreviousOccurrence(forward[i])), Iso(forward[i - 1]));
  }
}

// The number of fields decides the form: five start at minutes, six put seconds in front.
TEST(CronExpression, KeepsTextAndForm) {
  auto five = CronExpression::Parse("0 6 * * *");
  EXPECT_EQ(five->text(), "0 6 * * *");
  EXPECT_FALSE(five->hasSeconds());
  auto six = CronExpression::Parse("30 0 6 * * *");
  EXPECT_TRUE(six->hasSeconds());
}

// Both ends of the calendar, 0 and kMaxTicks, are valid arguments that can yield an empty result;
// one tick beyond either end throws instead.
TEST(CronExpression, InstantsOutsideTheCalendarAreRejected) {
  auto expr = CronExpression::Parse("* * * * *");
  EXPECT_THROW(expr->GetNextOccurrence(-1), std::out_of_range);
  EXPECT_THROW(expr->GetPreviousOccurrence(CronExpression::kMaxTicks + 1), std::out_of_range);
  EXPECT_EQ(expr->GetNextOccurrence(CronExpression::kMaxTicks), std::nullopt);
  EXPECT_EQ(expr->GetPreviousOccurrence(0), std::nullopt);
}

// One malformed expression and the part of the message that must explain it.
struct BadCase {
  const char* text;
  const char* fragment;  // expected in the message, besides the text itself
};

TEST(CronExpression, MalformedTextsNameTheFaultyField) {
  const std::vector<BadCase> cases = {
      {"", "found 0"},
      {"* * * *", "found 4"},
      {"* * * * * * *", "found 7"},
      {"@daily", "found 1"},
      {"60 * * * *", "minute field \"60\": value 60 is out of range 0-59"},
      {"* 24 * * *", "hour field \"24\": value 24 is out of range 0-23"},
      {"* * 0 * *", "day-of-month field \"0\": value 0 is out of range 1-31"},
      {"* * 32 * *", "day-of-month field \"32\""},
      {"* * * 13 *", "month field \"13\": value 13 is out of range 1-12"},
      {"* * * * 8", "day-of-week field \"8\": value 8 is out of range 0-7"},
      {"60 * * * * *", "second field \"60\""},
      {"* * * * * 8", "day-of-week field \"8\""},
      {"99999999999999999999 * * * *", "value 99999999999999999999 is out of range 0-59"},
      {"*/0 * * * *", "step 0 is out of range 1-59"},
      {"*/60 * * * *", "step 60 is out of range 1-59"},
      {"*/ * * * *", "the step after '/' is missing"},
      {"*/x * * * *", "step \"x\" is not a number"},
      {"*/-2 * * * *", "step \"-2\" is not a number"},
      {"1/2/3 * * * *", "more than one '/'"},
      {"5-3 * * * *", "range 5-3 runs backwards"},
      {"* * * DEC-JAN *", "range DEC-JAN runs backwards"},
      {"1-2-3 * * * *", "more than one '-'"},
      {"-1 * * * *", "a value is missing"},
      {"1,,2 * * * *", "an empty list item"},
      {"1, * * * *", "an empty list item"},
      {"abc * * * *", "minute field \"abc\": \"abc\" is not a number"},
      {"JAN * * * *", "\"JAN\" is not a number"},
      {"* * * FOO *", "\"FOO\" is not a number or a month name (JAN..DEC)"},
      {"* * * * MONDAY", "\"MONDAY\" is not a number or a weekday name (SUN..SAT)"},
      {"* * * * 1.5", "\"1.5\" is not a number"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Caught by hand because the message is inspected; EXPECT_THROW would check only the type. A
    // text that parses is recorded as a failure without ending the loop.
    try {
      CronExpression::Parse(c.text);
      ADD_FAILURE() << "parsed";
    } catch (const CronFormatError& e) {
      const std::string message = e.what();
      // The whole expression is quoted as well as the faulty field, so a log line is enough to
      // find the schedule.
      EXPECT_NE(message.find("Invalid cron expression \"" + std::string(c.text) + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
    std::string error;
    // TryParse reports the same reason through the string and returns null instead of throwing.
    EXPECT_EQ(CronExpression::TryParse(c.text, &error), nullptr);
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    // The error argument may be left out when the reason is not needed.
    EXPECT_EQ(CronExpression::TryParse(c.text), nullptr);
  }
}

TEST(CronExpression, FormatErrorIsARuntimeError) {
  EXPECT_THROW(CronExpression::Parse("nonsense"), std::runtime_error);
  // A successful TryParse leaves the caller's string alone, so the string must not be used to tell
  // success from failure.
  std::string error = "untouched";
  EXPECT_NE(CronExpression::TryParse("0 0 * * *", &error), nullptr);
  EXPECT_EQ(error, "untouched");
}

}  // namespace
