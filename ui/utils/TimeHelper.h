#pragma once

#include <cstdint>
#include <string>

#include "framework/utils/DateTime.h"

class ILocalizationService;

// Clock texts, unit texts and epoch conversions of every timer display.
class TimeHelper {
 public:
  static constexpr DateTime EpochStart{DateTime::kUnixEpochTicks};

  // Whether the whole-second part changed: floats by their whole parts,
  // doubles when those differ by at least 1.
  static bool IsSecondChanged(float oldValue, float newValue);
  static bool IsSecondChanged(double oldValue, double newValue);

  // "00:07", "05:07", "01:05:07" or "2:01:05:07", by the duration rounded
  // to the millisecond; a negative one shows no sign.
  static std::string FormatTime(double seconds);
  static std::string FormatTime(float seconds);

  // "1d 2h 3min 4s": up to `detailDepth` parts that are not 0, each followed
  // by the translation of its unit ("UI/time/d", "UI/time/h", "UI/time/min",
  // "UI/time/s"). Without days the hours count the days too.
  static std::string FormatTimeChars(double seconds, bool showDays, int detailDepth);
  static std::string FormatTimeChars(double seconds, bool showDays, int detailDepth,
                                     ILocalizationService& localization);

  // "yyyy-MM-dd HH:mm:ss" of the moment as given (no zone is applied),
  // the second part cut.
  static std::string FormatDateTime(DateTime time);

  // Throws std::out_of_range for seconds outside the calendar's years 1 to 9999.
  static DateTime FromEpoch(int64_t seconds);
  // Whole seconds since the epoch, cut toward zero, in 64 bits: dates past
  // 2038 do not wrap.
  static int64_t ToEpoch(DateTime time);
};
