#pragma once

#include <optional>
#include <string>
#include <utility>

class MetaEntity;

// Queries on an in-game event's meta entity.
namespace InGameEventExtensions {

// The fee of the next entry (currency, amount); none while free entries
// remain. A negative free-entry count makes every entry free, 0 none free.
// None for an event without configuration.
std::optional<std::pair<std::string, double>> GetEntranceFee(const MetaEntity& event);

}  // namespace InGameEventExtensions
