#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/utils/DateTime.h"

// Which clock a record's date was read on.
enum class DateKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// The date of a database record: ticks of the wall clock of `kind` (for
// Local, the device's local time), as the stored forms keep them.
struct DatabaseDate {
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999

  DateTime time;
  DateKind kind = DateKind::Unspecified;

  // Now on the engine's wall clock, in the device's local time.
  static DatabaseDate LocalNow();
  // The universal instant `utc` in the device's local time.
  static DatabaseDate LocalFromUniversal(DateTime utc);
  // Local dates lose their offset; the others are taken as they are.
  DateTime ToUniversal() const;

  // The binary form: kind in the top two bits, ticks in the low 62; a
  // local date keeps its universal ticks.
  int64_t ToBinary() const;
  // Throws std::invalid_argument for ticks out of range.
  static DatabaseDate FromBinary(int64_t binary);

  // "2026-01-02T03:04:05.1234567+01:00": seven fraction digits, then "Z"
  // (Utc), the local offset (Local) or nothing. `trimFraction` drops
  // trailing zero digits and a zero fraction, as the JSON form writes it.
  std::string ToRoundTripString(bool trimFraction = false) const;
  // Reads either text back: with an offset, as local time; with "Z", as
  // universal; without, as unspecified.
  static std::optional<DatabaseDate> ParseRoundTrip(std::string_view text);

  bool operator==(const DatabaseDate&) const = default;
};

// The device's offset from universal time at that universal instant, in ticks.
int64_t LocalUtcOffsetTicks(DateTime utc);
