#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/utils/DateTime.h"

// Sorts the player into an offer segment by what they spent in the store:
// whether they ever paid, how often, how much, how long ago, and how old the
// installation is. The pirate offers read the segment's offer row.
namespace SegmentationExtensions {

// What the segment conditions are tested on, computed afresh on each call.
struct PlayerValues {
  double age = 0;  // days since installation
  bool payer = false;
  double frequency = 0;  // store units bought
  double monetary = 0;   // their total price
  DateTime lastPurchaseDate;
  double recency = 0;  // days since the last purchase's midnight
};

// From the purchase record, counting only store products. `age` is passed
// in; a player who never bought has a recency from the first day on record.
PlayerValues GetPlayerValues(DateTime utcNow, double ageDays);
// The first segment the values fit, payer segments first, each kind in the
// configuration's order; none when none fits.
std::optional<std::string> GetSegment(const PlayerValues& values);
// The same for the player now, from the time and user services.
std::optional<std::string> GetSegment();
// The first row of the segment whose first product may be offered now; -1
// for none.
int32_t GetSegmentOfferIndex(const std::string& segmentId);
// Days since installation on the local clock; 0 without a user service.
double GetInstallAgeDays();

// Console "print_segment": the segment the player would get now and its row.
void PrintSegment();
// Console "set_segment": puts the player in the segment on its first row
// that can be offered; nothing when it has none.
void SetSegment(const std::string& id);
// The segment ids containing `text`, in the configuration's order.
std::vector<std::string> SegmentIdAutoComplete(const std::string& text);

}  // namespace SegmentationExtensions
