#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A calendar date and time of day in UTC, counted in 100 ns ticks since
// 0001-01-01T00:00:00. The zero value is "unset".
struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr int64_t kUnixEpochDay = kUnixEpochTicks / kTicksPerDay;

  int64_t ticks = 0;

  static DateTime FromUnixSeconds(double seconds) {
    return DateTime{kUnixEpochTicks + static_cast<int64_t>(seconds * kTicksPerSecond)};
  }
  // Whole Unix seconds from 0001-01-01 to 9999-12-31T23:59:59; none outside,
  // where a count of milliseconds lands, rather than an overflow.
  static std::optional<DateTime> FromWholeUnixSeconds(int64_t seconds) {
    constexpr int64_t kFirst = -kUnixEpochTicks / kTicksPerSecond;
    constexpr int64_t kLast = 253'402'300'799;
    if (seconds < kFirst || seconds > kLast) return std::nullopt;
    return DateTime{kUnixEpochTicks + seconds * kTicksPerSecond};
  }
  static DateTime FromUnixMilliseconds(int64_t ms) { return DateTime{kUnixEpochTicks + ms * 10'000}; }
  double ToUnixSeconds() const { return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond; }
  bool isSet() const { return ticks != 0; }

  DateTime AddSeconds(double seconds) const {
    return DateTime{ticks + static_cast<int64_t>(seconds * kTicksPerSecond)};
  }
  double SecondsSince(DateTime earlier) const { return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond; }

  // Whole UTC days since 0001-01-01 (a Monday). Floored, so a moment before
  // that date counts in its own day, not in the one after it.
  constexpr int64_t DayIndex() const {
    const int64_t day = ticks / kTicksPerDay;
    return ticks % kTicksPerDay < 0 ? day - 1 : day;
  }
  static constexpr DateTime FromDayIndex(int64_t day) { return DateTime{day * kTicksPerDay}; }
  // The midnight that starts this moment's UTC day.
  constexpr DateTime DatePart() const { return FromDayIndex(DayIndex()); }
  // The first midnight strictly after this moment.
  constexpr DateTime NextMidnight() const { return FromDayIndex(DayIndex() + 1); }
  constexpr int64_t TicksIntoDay() const { return ticks - DatePart().ticks; }
  constexpr DateTime AddDays(int64_t days) const { return DateTime{ticks + days * kTicksPerDay}; }
  constexpr bool IsSameDay(DateTime other) const { return DayIndex() == other.DayIndex(); }
  // Midnights passed from `earlier` to this moment (calendar days, not spans
  // of 24 hours); negative when `earlier` is later.
  constexpr int64_t CalendarDaysSince(DateTime earlier) const { return DayIndex() - earlier.DayIndex(); }
  // Monday 0 to Sunday 6.
  constexpr int32_t Weekday() const { return static_cast<int32_t>((DayIndex() % 7 + 7) % 7); }
  // 1 to 31.
  int32_t DayOfMonth() const;

  // "2026-01-02T03:04:05Z", with a fraction of a second when there is one.
  std::string ToIsoString() const;
  // Reads what ToIsoString writes; the "Z" and the fraction are optional.
  static std::optional<DateTime> ParseIso(std::string_view text);

  auto operator<=>(const DateTime&) const = default;
};
