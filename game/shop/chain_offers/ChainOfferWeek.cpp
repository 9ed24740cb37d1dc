#include "game/shop/chain_offers/ChainOfferWeek.h"

#include <chrono>
#include <stdexcept>

namespace ChainOfferWeek {

namespace {

constexpr int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;
// Days from 0001-01-01, a Monday, to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719'162;

int64_t DayOf(DateTime date) { return date.ticks / kTicksPerDay; }
// Monday = 0 ... Sunday = 6, as day 0 of the calendar is a Monday.
int64_t WeekdayOf(int64_t day) { return day % 7; }

}  // namespace

std::pair<DateTime, DateTime> GetDates(DateTime now) {
  // A Sunday belongs to the week it ends.
  const int64_t day = DayOf(now);
  const int64_t monday = day - WeekdayOf(day);
  return {DateTime{(monday + 1) * kTicksPerDay}, DateTime{(monday + 7) * kTicksPerDay}};
}

int32_t IsoWeek(DateTime now) {
  using namespace std::chrono;
  const int64_t day = DayOf(now);
  // The week belongs to the year that holds its Thursday.
  const int64_t thursday = day - WeekdayOf(day) + 3;
  const sys_days thursdayDate{days{thursday - kDaysToUnixEpoch}};
  const year_month_day date{thursdayDate};
  const sys_days newYear{date.year() / January / 1};
  return static_cast<int32_t>((thursdayDate - newYear).count() / 7 + 1);
}

std::pair<std::string, int32_t> GetCurrentOffer(const std::vector<std::string>& offers, DateTime now) {
  if (offers.empty()) throw std::invalid_argument("A chain offer type has no candidates");
  const int32_t index = IsoWeek(now) % static_cast<int32_t>(offers.size());
  return {offers[static_cast<size_t>(index)], index};
}

}  // namespace ChainOfferWeek
