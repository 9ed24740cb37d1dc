#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/DateTime.h"

// The UTC calendar week that a chain offer runs in.
namespace ChainOfferWeek {

// Tuesday 00:00 of this week and the next Monday 00:00; on a Sunday the
// week's Tuesday has passed, so the offer shows at once until midnight.
std::pair<DateTime, DateTime> GetDates(DateTime now);

// The ISO 8601 week number, 1 to 53, of the date of `now`.
int32_t IsoWeek(DateTime now);

// This week's candidate and its index: the week number modulo the count.
// An empty list is std::invalid_argument.
std::pair<std::string, int32_t> GetCurrentOffer(const std::vector<std::string>& offers, DateTime now);

}  // namespace ChainOfferWeek
