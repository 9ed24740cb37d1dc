#pragma once

#include "save/database/DatabaseItem.h"

class MessagePackReader;
class MessagePackWriter;

// One record in the MessagePack form: an array of exactly four elements,
// key, data, the date in its binary form, version.
class DatabaseItemFormatter {
 public:
  static void Serialize(MessagePackWriter& writer, const DatabaseItem& item);
  // Throws DatabaseFormatError "Invalid data format" unless the array has
  // four elements, and for any element of another kind.
  static DatabaseItem Deserialize(MessagePackReader& reader);
};
