#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "save/database/DatabaseItem.h"
#include "save/database/Serializer.h"

// The whole record dictionary of the database as bytes and back, in one of
// three forms: JSON text, MessagePack, or the protobuf cloud-save record
// (DbDictProto). Each form reads back what it wrote, dates to the tick and
// with their kind. Bytes that do not read, strings that are not UTF-8
// among them, throw DatabaseFormatError; an
// unknown Serializer throws std::logic_error; records that are not UTF-8 are
// refused before anything is written (std::invalid_argument).
class DatabaseUtils {
 public:
  static std::vector<uint8_t> Serialize(Serializer serializer, const DatabaseItems& items);
  static DatabaseItems Deserialize(Serializer serializer, std::span<const uint8_t> bytes);

  // An object keyed by record key of {"Key", "Data", "Date", "Version"}, as UTF-8.
  static std::vector<uint8_t> SerializeWithJson(const DatabaseItems& items);
  // A map from record key to the record's four-element array.
  static std::vector<uint8_t> SerializeWithMessagePack(const DatabaseItems& items);
  // An empty dictionary gives no bytes at all.
  static std::vector<uint8_t> SerializeWithProtobuf(const DatabaseItems& items);

  // Every form's strings are UTF-8, and the protobuf form's reader refuses
  // anything else, so a record of other bytes could be written but never
  // read back. Throws std::invalid_argument naming the record.
  static void RequireUtf8(const std::string& key, std::string_view data);
  static void RequireUtf8(const DatabaseItems& items);

  static DatabaseItems DeserializeWithJson(std::span<const uint8_t> bytes);
  static DatabaseItems DeserializeWithMessagePack(std::span<const uint8_t> bytes);
  // Records take their key from the map's key, not from the message's own.
  static DatabaseItems DeserializeWithProtobuf(std::span<const uint8_t> bytes);
};
