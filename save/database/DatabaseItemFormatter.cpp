#include "save/database/DatabaseItemFormatter.h"

#include <stdexcept>

#include "save/database/DatabaseFormatError.h"
#include "save/database/MessagePack.h"

void DatabaseItemFormatter::Serialize(MessagePackWriter& writer, const DatabaseItem& item) {
  writer.WriteArrayHeader(4);
  writer.Write(item.key);
  writer.Write(item.data);
  writer.Write(item.date.ToBinary());
  writer.Write(static_cast<int64_t>(item.version));
}

DatabaseItem DatabaseItemFormatter::Deserialize(MessagePackReader& reader) {
  if (reader.ReadArrayHeader() != 4) throw DatabaseFormatError("Invalid data format");
  DatabaseItem item;
  item.key = reader.ReadString();
  item.data = reader.ReadString();
  const size_t dateAt = reader.position();
  try {
    item.date = DatabaseDate::FromBinary(reader.ReadInt64());
  } catch (const std::invalid_argument& e) {
    throw DatabaseFormatError(std::string("MessagePack: ") + e.what() + " at byte " + std::to_string(dateAt));
  }
  item.version = reader.ReadInt32();
  return item;
}
