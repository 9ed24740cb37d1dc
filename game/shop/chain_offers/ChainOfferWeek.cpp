#include "game/shop/chain_offers/ChainOfferWeek.h"

#include <chrono>
#include <stdexcept>

namespace ChainOfferWeek {

std::pair<DateTime, DateTime> GetDates(DateTime now) {
  // A Sunday belongs to the week it ends.
  const DateTime monday = now.DatePart().AddDays(-now.Weekday());
  return {monday.AddDays(1), monday.AddDays(7)};
}

int32_t IsoWeek(DateTime now) {
  using namespace std::chrono;
  // The week belongs to the year that holds its Thursday.
  const int64_t thursday = now.DayIndex() - now.Weekday() + 3;
  const sys_days thursdayDate{days{thursday - DateTime::kUnixEpochDay}};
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
