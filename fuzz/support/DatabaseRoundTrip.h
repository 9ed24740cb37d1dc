#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <span>
#include <stdexcept>

#include "save/database/DatabaseFormatError.h"
#include "save/database/DatabaseUtils.h"
#include "support/FuzzEnvironment.h"

namespace fuzz_support {

// Reads any bytes as a whole database in `form`; what reads must write and
// read back equal, and write the same bytes again.
inline int ReadThenRoundTrip(Serializer form, const uint8_t* data, size_t size) {
  static const bool zone = [] {
    // A zone with summer time, written out so no zone database is needed.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    return true;
  }();
  (void)zone;
  DatabaseItems items;
  try {
    items = DatabaseUtils::Deserialize(form, std::span<const uint8_t>(data, size));
  } catch (const DatabaseFormatError&) {
    return 0;
  }
  const auto written = DatabaseUtils::Serialize(form, items);
  const DatabaseItems again = DatabaseUtils::Deserialize(form, written);
  if (again != items) Fail("a database read back from its own bytes differs");
  if (DatabaseUtils::Serialize(form, again) != written) Fail("a database writes other bytes the second time");
  return 0;
}

}  // namespace fuzz_support
