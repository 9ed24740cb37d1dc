/*
 * These tests pin the two stored forms of a DatabaseDate, its round-trip text and its 64-bit
 * binary number, and the conversion between universal and device-local time. A date is a tick
 * count plus a kind, and the kind decides the text's suffix and the top bits of the binary form.
 * Tests that involve local time first set a fixed Central European zone, so their expected offsets
 * do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TimeZone.h"
#include "save/database/DatabaseDate.h"

namespace {

using testing_support::kCentralEurope;
using testing_support::ScopedTimeZone;

// The value() call throws on text that does not parse, so a mistyped date fails the test at once.
DateTime At(const char* iso) { return DateTime::ParseIso(iso).value(); }
// DateTime counts from 0001-01-01 as well, so its ticks are the record's.
DatabaseDate Date(const char* iso, DateKind kind) { return DatabaseDate{At(iso), kind}; }

TEST(DatabaseDate, RoundTripTextHasSevenFractionDigitsAndTheKindsSuffix) {
  ScopedTimeZone zone(kCentralEurope);
  struct Case {
    DatabaseDate date;
    const char* full;
    const char* trimmed;
  };
  // A Local date's ticks are its wall clock: 03:04:05 is printed unchanged and the offset for that
  // day follows, +01:00 in January and +02:00 in July. Trimming drops trailing zeros, so .1200000
  // becomes .12, and drops the point too when no digit is left.
  const std::vector<Case> cases = {
      {Date("2026-01-02T03:04:05.1234567Z", DateKind::Utc), "2026-01-02T03:04:05.1234567Z",
       "2026-01-02T03:04:05.1234567Z"},
      {Date("2026-01-02T03:04:05.12Z", DateKind::Unspecified), "2026-01-02T03:04:05.1200000", "2026-01-02T03:04:05.12"},
      {Date("2026-01-02T03:04:05Z", DateKind::Local), "2026-01-02T03:04:05.0000000+01:00", "2026-01-02T03:04:05+01:00"},
      {Date("2026-07-02T03:04:05.0000001Z", DateKind::Local), "2026-07-02T03:04:05.0000001+02:00",
       "2026-07-02T03:04:05.0000001+02:00"},
      {DatabaseDate{DateTime{0}, DateKind::Unspecified}, "0001-01-01T00:00:00.0000000", "0001-01-01T00:00:00"},
      {DatabaseDate{DateTime{DatabaseDate::kMaxTicks}, DateKind::Utc}, "9999-12-31T23:59:59.9999999Z",
       "9999-12-31T23:59:59.9999999Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    EXPECT_EQ(c.date.ToRoundTripString(), c.full);
    EXPECT_EQ(c.date.ToRoundTripString(/*trimFraction=*/true), c.trimmed);
    EXPECT_EQ(DatabaseDate::ParseRoundTrip(c.full), c.date);
    EXPECT_EQ(DatabaseDate::ParseRoundTrip(c.trimmed), c.date);
  }
}

TEST(DatabaseDate, TextWithAnOffsetReadsBackAsDeviceLocalTime) {
  ScopedTimeZone zone(kCentralEurope);
  struct Case {
    const char* text;
    std::optional<DatabaseDate> read;
  };
  // The first two texts both mean midnight UTC on 1 January, which is 01:00 in this zone, so the
  // offset in the text is not kept. The refused ones include 29 February outside a leap year, hour
  // 24, an eighth fraction digit, a point with no digits, an offset of 15 hours and one without
  // its colon.
  const std::vector<Case> cases = {
      {"2026-01-01T05:00:00.0000000+05:00", Date("2026-01-01T01:00:00Z", DateKind::Local)},
      {"2025-12-31T19:30:00-04:30", Date("2026-01-01T01:00:00Z", DateKind::Local)},
      {"2026-01-01T00:00:00Z", Date("2026-01-01T00:00:00Z", DateKind::Utc)},
      {"2026-01-01T00:00:00.5", Date("2026-01-01T00:00:00.5Z", DateKind::Unspecified)},
      {"2024-02-29T00:00:00", Date("2024-02-29T00:00:00Z", DateKind::Unspecified)},
      {"2026-02-29T00:00:00", std::nullopt},
      {"2026-01-01 00:00:00", std::nullopt},
      {"2026-01-01T24:00:00", std::nullopt},
      {"2026-01-01T00:00:00.12345678", std::nullopt},
      {"2026-01-01T00:00:00.", std::nullopt},
      {"2026-01-01T00:00:00+15:00", std::nullopt},
      {"2026-01-01T00:00:00+0100", std::nullopt},
      {"2026-01-01T00:00:00Zjunk", std::nullopt},
      {"0000-01-01T00:00:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DatabaseDate::ParseRoundTrip(c.text), c.read);
  }
}

TEST(DatabaseDate, BinaryFormKeepsTheKindAndLocalDatesKeepTheirUniversalTicks) {
  ScopedTimeZone zone(kCentralEurope);
  const DatabaseDate utc = Date("2026-01-02T03:04:05.1234567Z", DateKind::Utc);
  const DatabaseDate local = Date("2026-01-02T04:04:05.1234567Z", DateKind::Local);  // the same instant
  const DatabaseDate unspecified = Date("2026-01-02T03:04:05.1234567Z", DateKind::Unspecified);

  EXPECT_EQ(static_cast<uint64_t>(utc.ToBinary()), static_cast<uint64_t>(utc.time.ticks) | (1ull << 62));
  // The expected value uses the ticks of utc, not of local: 04:04:05 at +01:00 is stored as
  // 03:04:05 with the top bit set. Reading it back therefore has to add the zone's hour again.
  EXPECT_EQ(static_cast<uint64_t>(local.ToBinary()), static_cast<uint64_t>(utc.time.ticks) | (1ull << 63));
  EXPECT_EQ(unspecified.ToBinary(), unspecified.time.ticks);
  for (const DatabaseDate& d : {utc, local, unspecified}) EXPECT_EQ(DatabaseDate::FromBinary(d.ToBinary()), d);

  // One tick past the last moment of the year 9999 is refused. The next check does the same under
  // the Utc bit, with all 62 tick bits set.
  EXPECT_THROW(DatabaseDate::FromBinary(DatabaseDate::kMaxTicks + 1), std::invalid_argument);
  EXPECT_THROW(DatabaseDate::FromBinary(static_cast<int64_t>((1ull << 62) | 0x3FFF'FFFF'FFFF'FFFFull)),
               std::invalid_argument);
}

TEST(DatabaseDate, LocalDatesFollowTheDevicesOffsetAtThatInstant) {
  ScopedTimeZone zone(kCentralEurope);
  const DateTime winter = At("2026-01-15T12:00:00Z");
  const DateTime summer = At("2026-07-15T12:00:00Z");
  // The offset comes from the date being converted, not from today: noon becomes 13:00 in January
  // and 14:00 in July. ToUniversal must take off the same offset to return to noon.
  EXPECT_EQ(DatabaseDate::LocalFromUniversal(winter).time, At("2026-01-15T13:00:00Z"));
  EXPECT_EQ(DatabaseDate::LocalFromUniversal(summer).time, At("2026-07-15T14:00:00Z"));
  EXPECT_EQ(DatabaseDate::LocalFromUniversal(winter).ToUniversal(), winter);
  EXPECT_EQ(DatabaseDate::LocalFromUniversal(summer).ToUniversal(), summer);
}

}  // namespace
