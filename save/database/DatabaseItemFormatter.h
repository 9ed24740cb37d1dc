#pragma once

#include <string>

#include "save/database/DatabaseItem.h"
#include "save/database/MessagePack.h"

// One record in the MessagePack form: an array of exactly four elements,
// key, data, the date in its binary form, version.
class DatabaseItemFormatter {
 public:
  static void Serialize(MessagePackWriter& writer, const DatabaseItem& item);
  // `key` is the record's key in the database, to name it in errors.
  // Throws DatabaseFormatError "Invalid data format" unless the array has
  // four elements, and for any element of another kind.
  static DatabaseItem Deserialize(const msgpack::object& value, const std::string& key);
};
