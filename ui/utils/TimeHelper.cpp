/*
 * Turns second counts into display texts and converts between epoch seconds and calendar moments.
 * Both duration formatters split the seconds through ToDuration first; one then picks a clock form
 * by the largest part, the other appends translated units until its depth is used up. Calendar
 * conversions work on DateTime and its ticks and do not touch that split.
 */
#include "ui/utils/TimeHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "framework/services/GameServices.h"
#include "ui/localization/ILocalizationService.h"

namespace {

// A duration split into parts without sign: 90061 seconds are 1 day, 1 hour, 1 minute and 1
// second.
struct Duration {
  int64_t days = 0;
  int hours = 0, minutes = 0, seconds = 0;  // the parts, not totals
};

// The seconds as whole milliseconds, halves away from zero. Out-of-range
// values hold at the largest duration instead of overflowing; no number
// counts as none.
Duration ToDuration(double seconds) {
  double ms = seconds * 1000;
  if (std::isnan(ms)) ms = 0;
  // Rounding comes before the split so that it carries: 59.9996 s is 59999.6 ms, becomes 60000 and
  // gives 1 minute, 0 seconds.
  ms = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
  // Just below the int64_t maximum of about 9.22e18, so the cast stays defined, for infinities
  // too.
  constexpr double kLimit = 9.2e18;
  const auto total = static_cast<int64_t>(std::fmax(-kLimit, std::fmin(kLimit, ms)));
  const int64_t wholeSeconds = total / 1000;  // toward zero, like the span's parts
  Duration d;
  // The sign goes here, part by part: -90 seconds give 1 minute and 30 seconds.
  d.days = std::llabs(wholeSeconds / 86400);
  d.hours = static_cast<int>(std::llabs(wholeSeconds / 3600 % 24));
  d.minutes = static_cast<int>(std::llabs(wholeSeconds / 60 % 60));
  d.seconds = static_cast<int>(std::llabs(wholeSeconds % 60));
  return d;
}

std::string TwoDigits(int64_t n) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(n));
  return buffer;
}

}  // namespace

bool TimeHelper::IsSecondChanged(float oldValue, float newValue) {
  return std::floor(oldValue) != std::floor(newValue);
}

// Not-a-number differs between the forms: the float one reports a change, as != holds, while this
// one reports none, as >= fails.
bool TimeHelper::IsSecondChanged(double oldValue, double newValue) {
  return std::fabs(std::floor(newValue) - std::floor(oldValue)) >= 1;
}

std::string TimeHelper::FormatTime(double seconds) {
  // The form follows the duration shown, so 59.9996 s reads 01:00; a clock
  // keeps its minutes under a minute, so "00:58" never reads as a count.
  const Duration d = ToDuration(seconds);
  const std::string minutes = TwoDigits(d.minutes) + ":" + TwoDigits(d.seconds);
  if (d.days == 0 && d.hours == 0) return minutes;
  if (d.days == 0) return TwoDigits(d.hours) + ":" + minutes;
  return std::to_string(d.days) + ":" + TwoDigits(d.hours) + ":" + minutes;
}

std::string TimeHelper::FormatTime(float seconds) { return FormatTime(static_cast<double>(seconds)); }

std::string TimeHelper::FormatTimeChars(double seconds, bool showDays, int detailDepth) {
  // Needs a running localization service, as the pointer is dereferenced without a check.
  return FormatTimeChars(seconds, showDays, detailDepth, *GameServices::Localization());
}

std::string TimeHelper::FormatTimeChars(double seconds, bool showDays, int detailDepth,
                                        ILocalizationService& localization) {
  const Duration d = ToDuration(seconds);
  std::string text;
  auto append = [&](int64_t part, const char* unitKey) {
    // Parts of 0 do not use up the depth: 3605 seconds at depth 2 give the hour and the 5 seconds,
    // passing over the minutes.
    if (detailDepth <= 0 || part <= 0) return;
    text += std::to_string(part) + localization.GetTranslation(unitKey) + " ";
    --detailDepth;
  };
  if (showDays) {
    append(d.days, "UI/time/d");
    append(d.hours, "UI/time/h");
  } else {
    // 2 days and 3 hours become 51 hours.
    append(d.days * 24 + d.hours, "UI/time/h");
  }
  append(d.minutes, "UI/time/min");
  append(d.seconds, "UI/time/s");
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string TimeHelper::FormatDateTime(DateTime time) {
  std::string text = time.ToIsoString();
  // Cuts the fraction or the zone mark, whichever comes first; with neither, the search gives npos
  // and the minimum keeps the whole text.
  text = text.substr(0, std::min(text.find_first_of(".Z"), text.size()));
  if (const size_t t = text.find('T'); t != std::string::npos) text[t] = ' ';
  return text;
}

DateTime TimeHelper::FromEpoch(int64_t seconds) {
  const auto time = DateTime::FromWholeUnixSeconds(seconds);
  if (!time) throw std::out_of_range("TimeHelper.FromEpoch: " + std::to_string(seconds) + " s is outside the calendar");
  return *time;
}

int64_t TimeHelper::ToEpoch(DateTime time) { return (time.ticks - EpochStart.ticks) / DateTime::kTicksPerSecond; }
