#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/utils/JsonFwd.h"

// A value that loads from a save record but lies outside what the game can
// hold is brought to the nearest value it can, with one warning naming the
// record and the field; the next save then writes the clamped value.
namespace LoadBounds {

// "The field <field> of the save record <key> held <was>, outside what the
// game can hold; it was clamped to <now>".
void WarnClamped(std::string_view key, std::string_view field, const std::string& was, const std::string& now);

// Raises `value` to `lowest` when below it; true when it did.
bool AtLeast(std::string_view key, std::string_view field, int32_t& value, int32_t lowest);
// Brings `value` into [lowest, highest]; NaN becomes `lowest`. True when it
// had to.
bool Within(std::string_view key, std::string_view field, int32_t& value, int32_t lowest, int32_t highest);
bool Within(std::string_view key, std::string_view field, double& value, double lowest, double highest);
bool Within(std::string_view key, std::string_view field, float& value, float lowest, float highest);
// Timers and progress: not below 0 (and finite).
bool NotNegative(std::string_view key, std::string_view field, float& value);
bool NotNegative(std::string_view key, std::string_view field, double& value);

// Every whole number in `value`, at any depth, that a 32-bit field cannot
// hold is brought to the nearest end of that range, each with a warning
// naming its path under `field`; the count of clamps. The game writes its
// fractional fields with a decimal point, so only a whole number that no
// 32-bit field could have read is touched.
int ClampWholeNumbers(std::string_view key, const std::string& field, Json& value);

// The floors of the saved component fields (levels from 1; counts, timers
// and progress from 0), applied to every component map of `value`: a list
// of maps or one map, the record's field `field`. The count of clamps.
int ClampComponentMaps(std::string_view key, const std::string& field, Json& value);
// The same for every list and map field of a whole record.
int ClampComponentMapsOfRecord(std::string_view key, Json& record);

}  // namespace LoadBounds
