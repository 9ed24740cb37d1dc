#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cron/CronFormatError.h"

namespace cron {

// A recurring schedule in UTC, read from the usual five fields
//   minute hour day-of-month month day-of-week
// or six with a leading second field. Each field is `*` or a comma list of
// `n`, `a-b`, `*/s`, `a-b/s` and `a/s` (a to the field's end). Months and
// weekdays also take three-letter names (JAN..DEC, SUN..SAT, any case);
// weekdays 0 and 7 are both Sunday, and a weekday range may end on Sunday
// (`FRI-SUN`). The five-field form fires at second 0.
//
// Day rule: when day-of-month and day-of-week are both restricted, a day
// matches if either matches. A field whose text starts with `*` (`*`, `*/2`)
// counts as unrestricted, so `*/2 * MON` means odd days that are Mondays.
//
// Instants are DateTime ticks: 100 ns since 0001-01-01T00:00:00 UTC, valid
// up to the end of year 9999.
class CronExpression {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // 9999-12-31T23:59:59.9999999
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  // Throws CronFormatError naming the text and the faulty field.
  static std::shared_ptr<CronExpression> Parse(std::string_view text);
  // Null when the text does not parse; the reason goes to `error` if given.
  static std::shared_ptr<CronExpression> TryParse(std::string_view text, std::string* error = nullptr);

  // The first firing strictly after `ticksAfter`; none when the schedule
  // can never fire (the calendar repeats every 400 years, and that is how far
  // the search looks) or would only fire after year 9999. Throws
  // std::out_of_range for ticks outside 0..kMaxTicks.
  std::optional<int64_t> GetNextOccurrence(int64_t ticksAfter) const;
  // The last firing strictly before `ticksBefore`, with the same limits.
  std::optional<int64_t> GetPreviousOccurrence(int64_t ticksBefore) const;

  // The text as given to Parse.
  const std::string& text() const { return text_; }
  // True for the six-field form.
  bool hasSeconds() const { return hasSeconds_; }

 private:
  CronExpression() = default;

  bool DayMatches(int year, int month, int day) const;

  std::string text_;
  bool hasSeconds_ = false;
  // Bit n set: value n is allowed.
  uint64_t seconds_ = 0;
  uint64_t minutes_ = 0;
  uint64_t hours_ = 0;
  uint64_t daysOfMonth_ = 0;  // bits 1..31
  uint64_t months_ = 0;       // bits 1..12
  uint64_t daysOfWeek_ = 0;   // bits 0..6, 0 = Sunday
  bool anyDayOfMonth_ = true;
  bool anyDayOfWeek_ = true;
};

}  // namespace cron
