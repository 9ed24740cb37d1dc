/*
 * Writes a record as a four-element MessagePack array and reads it back, checking the shape before
 * touching an element. The order of the elements is the format: both methods must change together.
 */
#include "save/database/DatabaseItemFormatter.h"

#include <stdexcept>

#include "save/database/DatabaseFormatError.h"

void DatabaseItemFormatter::Serialize(MessagePackWriter& writer, const DatabaseItem& item) {
  writer.pack_array(4);
  writer.pack(item.key);
  writer.pack(item.data);
  writer.pack_int64(item.date.ToBinary());
  writer.pack_int32(item.version);
}

DatabaseItem DatabaseItemFormatter::Deserialize(const msgpack::object& value, const std::string& key) {
  const std::string record = "the record \"" + key + "\"";
  if (value.type != msgpack::type::ARRAY) throw DatabaseFormatError("MessagePack: " + record + " is not an array");
  // Must precede the element reads below, which index the array without further bounds checks.
  if (value.via.array.size != 4) throw DatabaseFormatError("Invalid data format");
  const msgpack::object* element = value.via.array.ptr;
  DatabaseItem item;
  item.key = message_pack::ReadString(element[0], "the key of " + record);
  item.data = message_pack::ReadString(element[1], "the data of " + record);
  const int64_t binary = message_pack::ReadInt64(element[2], "the date of " + record);
  // FromBinary reports a bad date with its own exception type; it is rethrown as the format error,
  // with the record's name added.
  try {
    item.date = DatabaseDate::FromBinary(binary);
  } catch (const std::invalid_argument& e) {
    throw DatabaseFormatError("MessagePack: " + record + ": " + e.what());
  }
  item.version = message_pack::ReadInt32(element[3], "the version of " + record);
  return item;
}
