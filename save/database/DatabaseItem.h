#pragma once

#include <map>
#include <string>

#include "framework/utils/DateTime.h"

// One row of the local database: a record's JSON text under its key, when it
// was written and by which application version.
struct DatabaseItem {
  std::string key;
  std::string data;
  DateTime date;
  std::string version;
};

using DatabaseItems = std::map<std::string, DatabaseItem>;
