/*
 * Converts between tick counts and calendar fields in UTC. Both directions go through a day count
 * from 1970-01-01: CivilFromDays serves DayOfMonth and ToIsoString, DaysFromCivil serves ParseIso.
 * The time of day is handled apart, as the ticks beyond whole days.
 */
#include "framework/utils/DateTime.h"

#include <cstdio>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so the leap day falls at its end and one formula covers the
  // month lengths. 1970-01-01 becomes year 1969, era 4, day 306 of that year, and 584388 + 135080
  // - 719468 gives 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the next calendar year, which undoes the March start.
  y += m <= 2;
}

}  // namespace

int32_t DateTime::DayOfMonth() const {
  int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(DayIndex() - kUnixEpochDay, y, m, d);
  return static_cast<int32_t>(d);
}

std::string DateTime::ToIsoString() const {
  // Not negative even before year 1, since DayIndex rounds down, so the divisions below need no
  // sign handling.
  const int64_t rest = TicksIntoDay();
  int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(DayIndex() - kUnixEpochDay, y, m, d);
  const int64_t secs = rest / kTicksPerSecond;
  const int64_t fraction = rest % kTicksPerSecond;
  char buf[64];  // room for any year the ticks reach
  if (fraction == 0)
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(y), m, d,
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60));
  else
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%07lldZ", static_cast<long long>(y), m, d,
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60), static_cast<long long>(fraction));
  return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  const std::string copy(text);
  // %n stores where the rest of the text begins and is not counted in the 6.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  int64_t fraction = 0;
  size_t at = static_cast<size_t>(used);
  if (at < copy.size() && copy[at] == '.') {
    int64_t scale = kTicksPerSecond;
    for (++at; at < copy.size() && copy[at] >= '0' && copy[at] <= '9'; ++at) {
      // ".5" adds 5 * 1,000,000 ticks; from the eighth digit on the scale is 0 and nothing is
      // added.
      scale /= 10;
      fraction += (copy[at] - '0') * scale;
    }
  }
  if (at < copy.size() && copy[at] == 'Z') ++at;
  if (at != copy.size()) return std::nullopt;
  const int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  return DateTime{kUnixEpochTicks + days * kTicksPerDay + (h * 3600LL + mi * 60LL + s) * kTicksPerSecond + fraction};
}
