/*
 * Turns the record dictionary into bytes and back, with Serialize and Deserialize choosing the
 * form by a switch. Each writer calls RequireUtf8 over all records before it builds any output.
 * Each reader fills a local dictionary and returns it only at the end, so a record that does not
 * read fails the whole call and no partial result gets out. The JSON and protobuf readers share
 * ParseDate, while MessagePack records go through DatabaseItemFormatter and the checked readers of
 * message_pack.
 */
#include "save/database/DatabaseUtils.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "DbDictProto.pb.h"
#include "framework/utils/Json.h"
#include "framework/utils/JsonShown.h"
#include "framework/utils/Utf8.h"
#include "save/database/DatabaseFormatError.h"
#include "save/database/DatabaseItemFormatter.h"
#include "save/database/MessagePack.h"

namespace {

// `form` opens the error message, so a failure tells which reader met the bad date.
DatabaseDate ParseDate(const std::string& text, const char* form, const std::string& key) {
  if (auto date = DatabaseDate::ParseRoundTrip(text)) return *date;
  throw DatabaseFormatError(std::string(form) + ": the date of the record \"" + key + "\" does not read as a date");
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A missing member keeps the record's default; a member of the wrong kind
// is an error naming the record and the member.
std::string JsonText(const Json& record, const char* member, const std::string& key) {
  auto it = record.find(member);
  // An explicit null counts as missing, so "Data": null and no "Data" at all both give an empty
  // text.
  if (it == record.end() || it->is_null()) return {};
  if (!it->is_string())
    throw DatabaseFormatError(std::string("JSON: \"") + member + "\" of the record \"" + key + "\" is not a string");
  return it->get<std::string>();
}

// Bytes outside printable ASCII as \xNN, so a key that is not text can
// still be named.
std::string Printable(std::string_view text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there, and the
    // shift below would index before the start of kHex.
    const auto b = static_cast<uint8_t>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      // The high half comes first: 0xC3 gives kHex[12] and kHex[3], written as \xC3. A backslash
      // in the key is itself printable and passes unchanged.
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

}  // namespace

void DatabaseUtils::RequireUtf8(const std::string& key, std::string_view data) {
  // The key is checked before the data, so the second message can quote it as it stands; only a
  // key that fails here needs Printable.
  if (auto at = FirstInvalidUtf8(key))
    throw std::invalid_argument("The record key \"" + Printable(key) + "\" is not valid UTF-8 (byte " +
                                std::to_string(*at) + ")");
  if (auto at = FirstInvalidUtf8(data))
    throw std::invalid_argument("The record \"" + key + "\" cannot be written: its data is not valid UTF-8 (byte " +
                                std::to_string(*at) + ")");
}

void DatabaseUtils::RequireUtf8(const DatabaseItems& items) {
  for (const auto& [key, item] : items) {
    RequireUtf8(key, item.data);
    // The JSON form writes item.key beside the map's key, so a differing one needs its own check.
    // Equal keys were checked by the line above.
    if (item.key != key) RequireUtf8(item.key, {});
  }
}

std::vector<uint8_t> DatabaseUtils::Serialize(Serializer serializer, const DatabaseItems& items) {
  // The switch has no default: a value outside the enumerators, such as 3 cast to Serializer,
  // falls through to the throw below.
  switch (serializer) {
    case Serializer::Json: return SerializeWithJson(items);
    case Serializer::MessagePack: return SerializeWithMessagePack(items);
    case Serializer::Protobuf: return SerializeWithProtobuf(items);
  }
  throw std::logic_error("The database form " + std::to_string(static_cast<int32_t>(serializer)) +
                         " is not implemented");
}

DatabaseItems DatabaseUtils::Deserialize(Serializer serializer, std::span<const uint8_t> bytes) {
  switch (serializer) {
    case Serializer::Json: return DeserializeWithJson(bytes);
    case Serializer::MessagePack: return DeserializeWithMessagePack(bytes);
    case Serializer::Protobuf: return DeserializeWithProtobuf(bytes);
  }
  throw std::logic_error("The database form " + std::to_string(static_cast<int32_t>(serializer)) +
                         " is not implemented");
}

std::vector<uint8_t> DatabaseUtils::SerializeWithJson(const DatabaseItems& items) {
  // Checked first so that the error names the record; the JSON library's own error on writing bad
  // UTF-8 would not.
  RequireUtf8(items);
  // Starts as an object rather than the default null, so an empty dictionary is written as {} and
  // the reader, which accepts only an object, takes it back.
  Json all = Json::object();
  for (const auto& [key, item] : items)
    all[key] = Json{{"Key", item.key},
                    {"Data", item.data},
                    {"Date", item.date.ToRoundTripString(/*trimFraction=*/true)},
                    {"Version", item.version}};
  return Bytes(all.dump());
}

DatabaseItems DatabaseUtils::DeserializeWithJson(std::span<const uint8_t> bytes) {
  Json all;
  try {
    // A database of records holding texts nests two deep; a deeper one is
    // no database, and building it would recurse as deep as it goes.
    all = ParseBoundedJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 8);
  } catch (const std::exception& e) {
    // A number beyond a double ("1e400") is the reader's out_of_range, not
    // its parse_error.
    throw DatabaseFormatError(std::string("JSON: ") + e.what());
  }
  if (!all.is_object()) throw DatabaseFormatError("JSON: the database is not an object");
  DatabaseItems items;
  for (const auto& [key, record] : all.items()) {
    if (!record.is_object()) throw DatabaseFormatError("JSON: the record \"" + key + "\" is not an object");
    DatabaseItem item;
    item.key = JsonText(record, "Key", key);
    item.data = JsonText(record, "Data", key);
    if (auto date = record.find("Date"); date != record.end() && !date->is_null()) {
      if (!date->is_string()) throw DatabaseFormatError("JSON: the date of the record \"" + key + "\" is not a text");
      item.date = ParseDate(date->get<std::string>(), "JSON", key);
    }
    if (auto version = record.find("Version"); version != record.end() && !version->is_null()) {
      // The unsigned case is tested first because is_number_integer is true for unsigned numbers
      // too, and reading 18446744073709551615 as int64_t would wrap to -1 and pass. With this
      // order 2147483648 is refused, -1 takes the signed branch and is accepted, and 1.0 is
      // refused as a floating-point number.
      const bool fits = version->is_number_unsigned()
                            ? version->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                            : version->is_number_integer() &&
                                  version->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                  version->get<int64_t>() <= std::numeric_limits<int32_t>::max();
      if (!fits) throw DatabaseFormatError("JSON: the version of the record \"" + key + "\" is not a 32-bit integer");
      item.version = version->get<int32_t>();
    }
    items.insert_or_assign(key, std::move(item));
  }
  return items;
}

std::vector<uint8_t> DatabaseUtils::SerializeWithMessagePack(const DatabaseItems& items) {
  RequireUtf8(items);
  MessagePackBytes out;
  MessagePackWriter writer(out);
  // The header states the number of pairs up front, so the loop must write exactly one key and one
  // value per record.
  writer.pack_map(static_cast<uint32_t>(items.size()));
  for (const auto& [key, item] : items) {
    writer.pack(key);
    DatabaseItemFormatter::Serialize(writer, item);
  }
  return std::move(out.bytes());
}

DatabaseItems DatabaseUtils::DeserializeWithMessagePack(std::span<const uint8_t> bytes) {
  // The handle owns the memory of the parsed arrays and maps, and its strings point into `bytes`.
  // Both must stay alive until the loop has copied the values out.
  const msgpack::object_handle handle = message_pack::Unpack(bytes);
  const msgpack::object& all = handle.get();
  if (all.type != msgpack::type::MAP) throw DatabaseFormatError("MessagePack: the database is not a map");
  DatabaseItems items;
  for (const msgpack::object_kv& entry : std::span(all.via.map.ptr, all.via.map.size)) {
    // A nil key reads as the empty string, so a nil key and an empty one in the same map count as
    // the same key.
    std::string key = message_pack::ReadString(entry.key, "a record key");
    DatabaseItem item = DatabaseItemFormatter::Deserialize(entry.val, key);
    // Checked explicitly because emplace would silently keep the first record and drop the second.
    if (items.contains(key)) throw DatabaseFormatError("MessagePack: the record key \"" + key + "\" appears twice");
    items.emplace(std::move(key), std::move(item));
  }
  return items;
}

std::vector<uint8_t> DatabaseUtils::SerializeWithProtobuf(const DatabaseItems& items) {
  RequireUtf8(items);
  DbDictProto dict;
  auto& map = *dict.mutable_items();
  for (const auto& [key, item] : items) {
    DatabaseItemProto& proto = map[key];
    // The message's own key is set from the map's key, not from item.key, so a record whose two
    // keys differ comes back with the map's key in both places.
    proto.set_key(key);
    proto.set_data(item.data);
    proto.set_date(item.date.ToRoundTripString());
    proto.set_version(item.version);
  }
  std::string out;
  {
    // Map entries in key order, so the same records give the same bytes.
    google::protobuf::io::StringOutputStream stream(&out);
    // The coded stream hands its unused buffer space back when it is destroyed, so `out` has its
    // final length only after this inner block closes. Reading it earlier could pick up extra
    // bytes at the end.
    google::protobuf::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    if (!dict.SerializeToCodedStream(&coded)) throw std::runtime_error("The cloud-save record could not be written");
  }
  return Bytes(out);
}

DatabaseItems DatabaseUtils::DeserializeWithProtobuf(std::span<const uint8_t> bytes) {
  DbDictProto dict;
  // ParseFromArray takes its length as an int, so the size is checked before the cast can change
  // it. Empty input parses as an empty dictionary, matching what the writer gives for no records.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      !dict.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
    throw DatabaseFormatError("Protobuf: the cloud-save record is truncated or malformed");
  DatabaseItems items;
  for (const auto& [key, proto] : dict.items())
    items.emplace(key, DatabaseItem{key, proto.data(), ParseDate(proto.date(), "Protobuf", key), proto.version()});
  return items;
}
