#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "save/database/DatabaseDate.h"

// One row of the local database: a record's JSON text under its key, when it
// was last written (device local time) and how many times.
struct DatabaseItem {
  std::string key;
  std::string data;
  DatabaseDate date;
  // 1 at the first write of the key, one more at every later write.
  int32_t version = 0;

  bool operator==(const DatabaseItem&) const = default;
};

using DatabaseItems = std::map<std::string, DatabaseItem>;
