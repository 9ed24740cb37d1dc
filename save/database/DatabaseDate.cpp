/*
 * Converts a record's date between the device's local clock, universal time, a packed 64-bit
 * number and a text form. LocalUtcOffsetTicks asks the platform for the offset at an instant, and
 * LocalFromUniversal applies it for the clock, the binary form and text with an offset alike. A
 * Local date does not carry its offset, so ToUniversal works it out again whenever ToBinary or
 * ToRoundTripString needs it. Bad input makes FromBinary throw, while ParseRoundTrip returns
 * nullopt.
 */
#include "save/database/DatabaseDate.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace {

constexpr int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t kLocalBit = 0x8000'0000'0000'0000ull;
// 2^62, one more than kTicksMask. Adding it to a small negative tick count gives a value that fits
// the low 62 bits and lies above kMaxTicks, which is how FromBinary recognises it.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;
constexpr int kKindShift = 62;

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

const sys_days kFirstDay = sys_days(year_month_day(year(1), month(1), day(1)));

// An offset applied near either end of the calendar can leave the range of years 1 to 9999; the
// result is held at the nearest end.
int64_t Clamp(int64_t ticks) {
  return ticks < 0 ? 0 : ticks > DatabaseDate::kMaxTicks ? DatabaseDate::kMaxTicks : ticks;
}

// Reads exactly `count` decimal digits at `at`.
bool Digits(std::string_view text, size_t& at, size_t count, int& value) {
  // `at` moves only on success, but `value` may already hold part of a number when this returns
  // false.
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

int64_t LocalUtcOffsetTicks(DateTime utc) {
  // Rounds down, not toward zero: half a second before the Unix epoch belongs to second -1, not 0.
  const int64_t seconds = static_cast<int64_t>(
      std::floor(static_cast<double>(utc.ticks - DateTime::kUnixEpochTicks) / static_cast<double>(kTicksPerSecond)));
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm local{};
  // A time the platform cannot convert counts as having no offset.
  if (localtime_r(&whole, &local) == nullptr) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

DatabaseDate DatabaseDate::LocalNow() {
  return LocalFromUniversal(DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now()));
}

DatabaseDate DatabaseDate::LocalFromUniversal(DateTime utc) {
  return DatabaseDate{DateTime{Clamp(utc.ticks + LocalUtcOffsetTicks(utc))}, DateKind::Local};
}

DateTime DatabaseDate::ToUniversal() const {
  if (kind != DateKind::Local) return time;
  // The offset in force at that local time: guess the instant with the
  // offset of the local reading, then take the offset of that instant.
  const int64_t guess = time.ticks - LocalUtcOffsetTicks(time);
  // Example: a zone drops from +02:00 to +01:00 at 01:00 universal. For local 01:30 that day the
  // first lookup gives +01:00 and the guess 00:30; at 00:30 the offset is still +02:00, so the
  // result is 23:30 the day before.
  return DateTime{time.ticks - LocalUtcOffsetTicks(DateTime{guess})};
}

int64_t DatabaseDate::ToBinary() const {
  if (kind == DateKind::Local) {
    int64_t ticks = ToUniversal().ticks;
    // Local midnight of 0001-01-01 at +01:00 is one hour below zero universally, -36'000'000'000
    // ticks. The ceiling keeps such a value out of the kind bits.
    if (ticks < 0) ticks += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalBit);
  }
  return static_cast<int64_t>((static_cast<uint64_t>(time.ticks) & kTicksMask) |
                              (static_cast<uint64_t>(kind) << kKindShift));
}

DatabaseDate DatabaseDate::FromBinary(int64_t binary) {
  const uint64_t bits = static_cast<uint64_t>(binary);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  // The top bit alone decides, so the bit pairs 10 and 11 both read as local, and the cast at the
  // end meets only 0 and 1.
  if ((bits & kLocalBit) != 0) {
    if (ticks > kMaxTicks) ticks -= kTicksCeiling;
    // A day of slack on both sides admits the universal ticks of local dates near the ends of the
    // range; LocalFromUniversal clamps them afterwards.
    if (ticks < -DateTime::kTicksPerDay || ticks > kMaxTicks + DateTime::kTicksPerDay)
      throw std::invalid_argument("The binary date " + std::to_string(binary) + " is out of range");
    return LocalFromUniversal(DateTime{ticks});
  }
  if (ticks > kMaxTicks) throw std::invalid_argument("The binary date " + std::to_string(binary) + " is out of range");
  return DatabaseDate{DateTime{ticks}, static_cast<DateKind>(bits >> kKindShift)};
}

std::string DatabaseDate::ToRoundTripString(bool trimFraction) const {
  const DateTime clamped{Clamp(time.ticks)};
  const year_month_day date(kFirstDay + std::chrono::days(clamped.DayIndex()));
  const int64_t inDay = clamped.TicksIntoDay();
  const int64_t seconds = inDay / kTicksPerSecond;
  int64_t fraction = inDay % kTicksPerSecond;
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lld", static_cast<int>(date.year()),
                        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                        static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                        static_cast<long long>(seconds % 60));
  std::string text(buf, static_cast<size_t>(n));
  if (!trimFraction || fraction != 0) {
    int digits = 7;
    // A fraction of 12'300 ticks loses two zeros and is padded to the five digits left: ".00123".
    // The loop ends because a zero fraction never gets here when trimming.
    if (trimFraction)
      while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
      }
    n = std::snprintf(buf, sizeof buf, ".%0*lld", digits, static_cast<long long>(fraction));
    text.append(buf, static_cast<size_t>(n));
  }
  if (kind == DateKind::Utc) {
    text += 'Z';
  } else if (kind == DateKind::Local) {
    const int64_t offsetMinutes = (time.ticks - ToUniversal().ticks) / kTicksPerMinute;
    // The sign is printed separately, because -30 / 60 is 0 and would lose it: -30 minutes becomes
    // "-00:30".
    const int64_t a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    n = std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+', static_cast<long long>(a / 60),
                      static_cast<long long>(a % 60));
    text.append(buf, static_cast<size_t>(n));
  }
  return text;
}

std::optional<DatabaseDate> DatabaseDate::ParseRoundTrip(std::string_view text) {
  size_t at = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!Digits(text, at, 4, y) || !Expect(text, at, '-') || !Digits(text, at, 2, mo) || !Expect(text, at, '-') ||
      !Digits(text, at, 2, d) || !Expect(text, at, 'T') || !Digits(text, at, 2, h) || !Expect(text, at, ':') ||
      !Digits(text, at, 2, mi) || !Expect(text, at, ':') || !Digits(text, at, 2, s))
    return std::nullopt;
  const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    int64_t scale = kTicksPerSecond;
    const size_t first = at;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      // An eighth digit would be finer than one tick, so the text is refused rather than rounded.
      if (at - first >= 7) return std::nullopt;
      // Each digit is worth a tenth of the one before: ".25" adds 2'000'000 and then 500'000
      // ticks.
      scale /= 10;
      fraction += (text[at] - '0') * scale;
    }
    if (at == first) return std::nullopt;
  }
  const int64_t ticks = DateTime::FromDayIndex((sys_days(date) - kFirstDay).count()).ticks +
                        (h * 3600LL + mi * 60LL + s) * kTicksPerSecond + fraction;
  if (at == text.size()) return DatabaseDate{DateTime{ticks}, DateKind::Unspecified};
  if (text[at] == 'Z' && at + 1 == text.size()) return DatabaseDate{DateTime{ticks}, DateKind::Utc};
  if (text[at] != '+' && text[at] != '-') return std::nullopt;
  const bool negative = text[at++] == '-';
  int oh = 0, om = 0;
  if (!Digits(text, at, 2, oh) || !Expect(text, at, ':') || !Digits(text, at, 2, om) || at != text.size() || oh > 14 ||
      om > 59)
    return std::nullopt;
  const int64_t offset = (oh * 60LL + om) * kTicksPerMinute;
  // The written offset only serves to find the instant. "2026-01-02T03:04:05+01:00" is 02:04:05
  // universal, and a device at -05:00 gets 21:04:05 on January 1.
  return LocalFromUniversal(DateTime{ticks - (negative ? -offset : offset)});
}
