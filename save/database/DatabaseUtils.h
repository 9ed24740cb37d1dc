#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "save/database/DatabaseItem.h"
#include "save/database/Serializer.h"

// The whole record dictionary of the database as bytes and back, in one of
// three forms: JSON text, MessagePack, or the protobuf cloud-save record
// (DbDictProto). Each form reads back what it wrote, dates to the tick and
// with their kind. Bytes that do not read throw DatabaseFormatError; an
// unknown Serializer throws std::logic_error.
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

  static DatabaseItems DeserializeWithJson(std::span<const uint8_t> bytes);
  static DatabaseItems DeserializeWithMessagePack(std::span<const uint8_t> bytes);
  // Records take their key from the map's key, not from the message's own.
  static DatabaseItems DeserializeWithProtobuf(std::span<const uint8_t> bytes);
};
