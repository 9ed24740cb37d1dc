/*
 * Turns cron text into one 64-bit mask per field and searches the calendar for the nearest firing
 * in either direction. Parse splits the text, reads each field under its FieldRule, then folds
 * weekday 7 into 0 and notes which day fields began with a star; the searches only read the
 * result. A search turns ticks into a Civil date in whole seconds, moves that date until the masks
 * allow it, and converts it back. Parsing helpers throw FieldError, which Parse rewraps with the
 * text and field added.
 */
#include "platform/cron/CronExpression.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <vector>

namespace cron {

namespace {

constexpr int64_t kTicksPerDay = 86'400 * CronExpression::kTicksPerSecond;
constexpr int64_t kUnixEpochDay = 719'162;  // 1970-01-01, counted from 0001-01-01
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
// Weekdays and leap years repeat every 400 years: a schedule that has not
// fired within that span never will.
constexpr int kSearchYears = 400;

constexpr std::array<const char*, 12> kMonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 7> kWeekdayNames = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// Describes what one field accepts, so that the same parsing functions serve all six. A field
// without names leaves nameCount at 0, which skips the name lookup.
struct FieldRule {
  const char* name = "";
  int min = 0;
  // Values become bit positions in a 64-bit mask, so max must stay below 64.
  int max = 0;
  // Where `*` and `a/s` end: 6 for weekdays, whose 7 only repeats Sunday.
  int starMax = 0;
  const char* const* names = nullptr;  // names[i] stands for min + i
  int nameCount = 0;
  const char* nameHint = nullptr;
  bool weekday = false;
};

const FieldRule kSecond{.name = "second", .min = 0, .max = 59, .starMax = 59};
const FieldRule kMinute{.name = "minute", .min = 0, .max = 59, .starMax = 59};
const FieldRule kHour{.name = "hour", .min = 0, .max = 23, .starMax = 23};
const FieldRule kDayOfMonth{.name = "day-of-month", .min = 1, .max = 31, .starMax = 31};
const FieldRule kMonth{.name = "month",
                       .min = 1,
                       .max = 12,
                       .starMax = 12,
                       .names = kMonthNames.data(),
                       .nameCount = 12,
                       .nameHint = "a month name (JAN..DEC)"};
const FieldRule kDayOfWeek{.name = "day-of-week",
                           .min = 0,
                           .max = 7,
                           .starMax = 6,
                           .names = kWeekdayNames.data(),
                           .nameCount = 7,
                           .nameHint = "a weekday name (SUN..SAT)",
                           .weekday = true};

// The problem with one field; Parse adds the text and the field.
struct FieldError {
  std::string problem;
};

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns views into the caller's text, which must outlive them. Blanks at either end add nothing,
// so no returned field is empty and Parse may call front() on it.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

// Reads digits or, where the rule has names, a name in any case. For months "mar" sits at index 2
// and gives 1 + 2 = 3.
int ParseValue(std::string_view token, const FieldRule& rule) {
  if (token.empty()) throw FieldError{"a value is missing"};
  if (std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int value = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // from_chars leaves value at 0 when the digits overflow an int, so ec must be tested too;
    // minutes would otherwise read 99999999999 as 0.
    if (ec != std::errc() || end != token.data() + token.size() || value < rule.min || value > rule.max)
      throw FieldError{"value " + std::string(token) + " is out of range " + std::to_string(rule.min) + "-" +
                       std::to_string(rule.max)};
    return value;
  }
  for (int i = 0; i < rule.nameCount; ++i) {
    std::string_view name = rule.names[i];
    if (token.size() == name.size() && std::equal(token.begin(), token.end(), name.begin(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) == b;
        }))
      return rule.min + i;
  }
  throw FieldError{Quote(token) + " is not a number" + (rule.nameHint ? std::string(" or ") + rule.nameHint : "")};
}

// Steps run up to the width of the field's range: 59 for minutes, 11 for months. A step of 0 must
// be refused because the loop in ParseItem would not advance.
int ParseStep(std::string_view token, const FieldRule& rule) {
  const int maxStep = rule.max - rule.min;
  if (token.empty()) throw FieldError{"the step after '/' is missing"};
  int step = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), step);
  // from_chars accepts a minus sign, so signs are tested by hand. A number too big for an int
  // still has end past its last digit and is left to the range test below.
  if (end != token.data() + token.size() || token.front() == '-' || token.front() == '+')
    throw FieldError{"step " + Quote(token) + " is not a number"};
  if (ec != std::errc() || step < 1 || step > maxStep)
    throw FieldError{"step " + std::string(token) + " is out of range 1-" + std::to_string(maxStep)};
  return step;
}

// One comma-separated item as a bit mask.
uint64_t ParseItem(std::string_view item, const FieldRule& rule) {
  if (item.empty()) throw FieldError{"an empty list item"};
  std::string_view base = item;
  int step = 1;
  bool stepped = false;
  if (size_t slash = item.find('/'); slash != std::string_view::npos) {
    base = item.substr(0, slash);
    std::string_view stepText = item.substr(slash + 1);
    if (stepText.find('/') != std::string_view::npos) throw FieldError{Quote(item) + " has more than one '/'"};
    step = ParseStep(stepText, rule);
    stepped = true;
  }
  int lo = 0;
  int hi = 0;
  if (base == "*") {
    lo = rule.min;
    hi = rule.starMax;
  } else if (size_t dash = base.find('-'); dash != std::string_view::npos) {
    std::string_view last = base.substr(dash + 1);
    if (last.find('-') != std::string_view::npos) throw FieldError{Quote(item) + " has more than one '-'"};
    lo = ParseValue(base.substr(0, dash), rule);
    hi = ParseValue(last, rule);
    // Sunday as a range end becomes 7 so that the range runs upwards: FRI-SUN reads as 5 to 0,
    // becomes 5 to 7 and sets bits 5, 6 and 7. SUN-SUN has lo 0 and stays a single day.
    if (rule.weekday && hi == 0 && lo > 0) hi = 7;  // FRI-SUN
    if (lo > hi) throw FieldError{"range " + std::string(base) + " runs backwards"};
  } else {
    lo = ParseValue(base, rule);
    // Minute "5" is just 5, while "5/15" runs to the field's end and gives 5, 20, 35 and 50. The
    // max keeps weekday 7, which lies above starMax, from giving an empty range.
    hi = stepped ? std::max(lo, rule.starMax) : lo;
  }
  uint64_t mask = 0;
  for (int v = lo; v <= hi; v += step) mask |= uint64_t{1} << v;
  return mask;
}

// Joins the items with OR, so their order and duplicates do not matter. A trailing comma, as in
// "1,", yields one more, empty item, which ParseItem refuses.
uint64_t ParseField(std::string_view field, const FieldRule& rule) {
  uint64_t mask = 0;
  size_t start = 0;
  for (;;) {
    size_t comma = field.find(',', start);
    mask |=
        ParseItem(field.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start), rule);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return mask;
}

// Smallest allowed value >= from, or -1.
int NextIn(uint64_t mask, int from) {
  // Shifting a 64-bit value by 64 or more is undefined, so such values leave early.
  if (from > 63) return -1;
  // Clears the bits below from: with 1 and 5 allowed and from 2, only bit 5 is left. One past a
  // field's end, such as hour 24, leaves no bit and gives -1.
  uint64_t m = mask & (~uint64_t{0} << std::max(from, 0));
  return m ? std::countr_zero(m) : -1;
}

// Largest allowed value <= from, or -1.
int PrevIn(uint64_t mask, int from) {
  if (from < 0) return -1;
  // Keeps bits 0 to from: for 3, (2 << 3) - 1 is 15, the lowest four bits.
  uint64_t m = from >= 63 ? mask : mask & ((uint64_t{2} << from) - 1);
  return m ? 63 - std::countl_zero(m) : -1;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int y, int m) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[static_cast<size_t>(m - 1)];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March so that the leap day comes last; January and February belong to
  // the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the era is 4, the year in it 369 and the day 306, so 584388 + 135080 - 719468 =
  // 0.
  return era * 146'097 + doe - 719'468;
}

// During a search a field may stand one step outside its range, such as month 13 or hour -1, until
// the next pass carries it over. TicksFromCivil needs every field in range.
struct Civil {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
};

// Undoes TicksFromCivil for ticks of 0 or more. Tick 0 gives z = 306, day 306 of the March-based
// year 0, which is January 1 of year 1.
Civil CivilFromTicks(int64_t ticks) {
  int64_t z = ticks / kTicksPerDay - kUnixEpochDay + 719'468;
  const int64_t secondOfDay = ticks % kTicksPerDay / CronExpression::kTicksPerSecond;
  const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const int64_t doe = z - era * 146'097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March as 0, so 10 and 11 are January and February, which add 1 to the
  // year below.
  const int64_t mp = (5 * doy + 2) / 153;
  Civil c;
  c.d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.mo = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.y = static_cast<int>(yoe + era * 400 + (c.mo <= 2));
  c.h = static_cast<int>(secondOfDay / 3600);
  c.mi = static_cast<int>(secondOfDay / 60 % 60);
  c.s = static_cast<int>(secondOfDay % 60);
  return c;
}

int64_t TicksFromCivil(const Civil& c) {
  const int64_t days = DaysFromCivil(c.y, c.mo, c.d) + kUnixEpochDay;
  return days * kTicksPerDay + (int64_t{c.h} * 3600 + c.mi * 60 + c.s) * CronExpression::kTicksPerSecond;
}

// 0 = Sunday.
int Weekday(int y, int m, int d) {
  const int64_t days = DaysFromCivil(y, m, d);  // 1970-01-01 was a Thursday
  // The remainder is negative for days well before 1970, so 7 is added: day -5 gives -1, then 6, a
  // Saturday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

void CheckTicks(int64_t ticks) {
  if (ticks < 0 || ticks > CronExpression::kMaxTicks)
    throw std::out_of_range("Cron search from " + std::to_string(ticks) + " ticks: outside 0.." +
                            std::to_string(CronExpression::kMaxTicks));
}

}  // namespace

std::shared_ptr<CronExpression> CronExpression::Parse(std::string_view text) {
  const std::vector<std::string_view> fields = SplitFields(text);
  auto fail = [&](const std::string& what) -> CronFormatError {
    return CronFormatError("Invalid cron expression " + Quote(text) + ": " + what);
  };
  if (fields.size() != 5 && fields.size() != 6)
    throw fail("expected 5 fields (minute hour day-of-month month day-of-week) or 6 (with seconds first), found " +
               std::to_string(fields.size()));

  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<CronExpression> expr(new CronExpression());
  expr->text_ = std::string(text);
  expr->hasSeconds_ = fields.size() == 6;
  const size_t first = expr->hasSeconds_ ? 1 : 0;
  struct Target {
    const FieldRule* rule;
    uint64_t* mask;
  };
  const std::array<Target, 6> targets = {{{&kSecond, &expr->seconds_},
                                          {&kMinute, &expr->minutes_},
                                          {&kHour, &expr->hours_},
                                          {&kDayOfMonth, &expr->daysOfMonth_},
                                          {&kMonth, &expr->months_},
                                          {&kDayOfWeek, &expr->daysOfWeek_}}};
  // Set before the loop, whose first pass overwrites it when there are six fields.
  expr->seconds_ = 1;  // five fields fire at second 0
  for (size_t i = 0; i < fields.size(); ++i) {
    // Six fields map straight to targets; with five, first is 0 and the index moves up by one,
    // past seconds.
    const Target& target = targets[i + 1 - first];
    try {
      *target.mask = ParseField(fields[i], *target.rule);
    } catch (const FieldError& e) {
      throw fail(std::string(target.rule->name) + " field " + Quote(fields[i]) + ": " + e.problem);
    }
  }
  // Weekday returns 0 to 6, so bit 7 would not match a day if it stayed.
  if (expr->daysOfWeek_ & (uint64_t{1} << 7)) expr->daysOfWeek_ = (expr->daysOfWeek_ & ~(uint64_t{1} << 7)) | 1;
  // Taken from the text because the mask cannot tell `*` from `1-31`, and only the second counts
  // as a restriction.
  expr->anyDayOfMonth_ = fields[2 + first].front() == '*';
  expr->anyDayOfWeek_ = fields[4 + first].front() == '*';
  return expr;
}

// Only CronFormatError becomes null; other exceptions pass through. When the text parses, error is
// left as it was.
std::shared_ptr<CronExpression> CronExpression::TryParse(std::string_view text, std::string* error) {
  try {
    return Parse(text);
  } catch (const CronFormatError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

bool CronExpression::DayMatches(int year, int month, int day) const {
  const bool dom = (daysOfMonth_ >> day) & 1;
  const bool dow = (daysOfWeek_ >> Weekday(year, month, day)) & 1;
  // "0 0 13 * FRI" fires on each 13th and also on each Friday.
  if (!anyDayOfMonth_ && !anyDayOfWeek_) return dom || dow;
  return dom && dow;
}

// Each step moves the earliest field that does not fit to its next allowed
// value and resets the fields below it, so the loop runs about once per
// field and per skipped day, never once per minute.
std::optional<int64_t> CronExpression::GetNextOccurrence(int64_t ticksAfter) const {
  CheckTicks(ticksAfter);
  // Rounds down to a whole second and adds one, so the result is strictly later: 1.0 s and 1.5 s
  // both start at 2 s.
  const int64_t start = ticksAfter / kTicksPerSecond * kTicksPerSecond + kTicksPerSecond;
  if (start > kMaxTicks) return std::nullopt;
  Civil c = CivilFromTicks(start);
  const int lastYear = std::min(c.y + kSearchYears, kMaxYear);
  auto toDay = [&](int day) {
    c.d = day;
    c.h = c.mi = c.s = 0;
  };
  for (;;) {
    if (c.y > lastYear) return std::nullopt;
    // Month 13, left by the step past December below, finds no bit and rolls into the next year.
    const int mo = NextIn(months_, c.mo);
    if (mo < 0) {
      c = Civil{c.y + 1, 1, 1, 0, 0, 0};
      continue;
    }
    if (mo != c.mo) {
      c.mo = mo;
      toDay(1);
    }
    const int dim = DaysInMonth(c.y, c.mo);
    // February with only day 30 allowed runs past dim and moves on to the next month, as does a
    // day already one past the end.
    int d = c.d;
    while (d <= dim && !DayMatches(c.y, c.mo, d)) ++d;
    if (d > dim) {
      c.mo += 1;
      toDay(1);
      continue;
    }
    if (d != c.d) toDay(d);
    // For "0 9 * * *" from 10:00:01 no hour from 10 on fits, so the day moves on to 00:00:00 and
    // the next pass picks hour 9. The loop restarts because the new day must pass the month and
    // day tests again.
    const int h = NextIn(hours_, c.h);
    if (h < 0) {
      toDay(c.d + 1);
      continue;
    }
    if (h != c.h) {
      c.h = h;
      c.mi = c.s = 0;
    }
    const int mi = NextIn(minutes_, c.mi);
    if (mi < 0) {
      c.h += 1;
      c.mi = c.s = 0;
      continue;
    }
    if (mi != c.mi) {
      c.mi = mi;
      c.s = 0;
    }
    const int s = NextIn(seconds_, c.s);
    if (s < 0) {
      c.mi += 1;
      c.s = 0;
      continue;
    }
    c.s = s;
    return TicksFromCivil(c);
  }
}

// Mirrors GetNextOccurrence: fields move down, and those below a moved field go to their highest
// value, so the first fit found is the latest.
std::optional<int64_t> CronExpression::GetPreviousOccurrence(int64_t ticksBefore) const {
  CheckTicks(ticksBefore);
  if (ticksBefore == 0) return std::nullopt;
  // The last whole second strictly before.
  const int64_t start = (ticksBefore - 1) / kTicksPerSecond * kTicksPerSecond;
  Civil c = CivilFromTicks(start);
  const int firstYear = std::max(c.y - kSearchYears, kMinYear);
  auto toDay = [&](int day) {
    c.d = day;
    c.h = 23;
    c.mi = c.s = 59;
  };
  auto toMonth = [&](int month) {
    c.mo = month;
    // Month 0 comes from stepping back past January. It has no length to look up, and its day is
    // replaced when the next pass goes to December of the year before.
    toDay(month >= 1 ? DaysInMonth(c.y, month) : 31);
  };
  for (;;) {
    if (c.y < firstYear) return std::nullopt;
    const int mo = PrevIn(months_, c.mo);
    if (mo < 0) {
      c.y -= 1;
      toMonth(12);
      continue;
    }
    if (mo != c.mo) toMonth(mo);
    int d = c.d;
    while (d >= 1 && !DayMatches(c.y, c.mo, d)) --d;
    if (d < 1) {
      toMonth(c.mo - 1);
      continue;
    }
    if (d != c.d) toDay(d);
    const int h = PrevIn(hours_, c.h);
    if (h < 0) {
      // May leave day 0, which skips the day loop and moves to the previous month.
      toDay(c.d - 1);
      continue;
    }
    if (h != c.h) {
      c.h = h;
      c.mi = c.s = 59;
    }
    const int mi = PrevIn(minutes_, c.mi);
    if (mi < 0) {
      c.h -= 1;
      c.mi = c.s = 59;
      continue;
    }
    if (mi != c.mi) {
      c.mi = mi;
      c.s = 59;
    }
    const int s = PrevIn(seconds_, c.s);
    if (s < 0) {
      c.mi -= 1;
      c.s = 59;
      continue;
    }
    c.s = s;
    return TicksFromCivil(c);
  }
}

}  // namespace cron
