/*
 * Checks the three byte forms a whole database can take, JSON, MessagePack and protobuf, by
 * reading back what was written, comparing output with hand-built bytes and feeding in cut or
 * malformed input. Two sample sets do much of the work: a broad one with extreme dates, versions
 * and text, and a short one that can be cut at every length. The last test ties the forms to the
 * service: bytes made from one database are restored into another and must survive a reopen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TimeZone.h"
#include "save/database/DatabaseFormatError.h"
#include "save/database/DatabaseService.h"
#include "save/database/DatabaseUtils.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::kCentralEurope;
using testing_support::ScopedTimeZone;
using Bytes = std::vector<uint8_t>;

const std::vector<Serializer> kForms = {Serializer::Json, Serializer::MessagePack, Serializer::Protobuf};

// The kind is a label beside the ticks. The trailing Z does not make a date Utc: 03:04:05Z with
// Local means 03:04:05 local time.
DatabaseDate UtilsDate(const char* iso, DateKind kind) { return DatabaseDate{DateTime::ParseIso(iso).value(), kind}; }

// Records picked for their limits: version 0, the largest signed 32-bit version and a negative
// one, the first and last tick, and a non-ASCII key. The meta_data text has 46,904 bytes, so its
// length takes more than one byte in MessagePack and protobuf.
DatabaseItems Sample() {
  std::string big = "{\"entities\":[";
  for (int i = 0; i < 2000; ++i) {
    if (i) big += ',';
    big += "{\"id\":";
    big += std::to_string(i);
    big += ",\"n\":\"ö✓\"}";
  }
  big += "]}";
  const std::vector<DatabaseItem> items = {
      {"app_version", "\"0.1.0\"", UtilsDate("2026-03-04T05:06:07.1234567Z", DateKind::Local), 12},
      {"meta_data", big, UtilsDate("2026-07-08T09:10:11.0000001Z", DateKind::Local), 3},
      {"empty", "", UtilsDate("2026-01-01T00:00:00Z", DateKind::Utc), 0},
      {"first_day", "1", DatabaseDate{DateTime{0}, DateKind::Unspecified}, 1},
      {"last_day", "2", DatabaseDate{DateTime{DatabaseDate::kMaxTicks}, DateKind::Utc}, 2'147'483'647},
      {"ключ ✓", "\"значение\"", UtilsDate("2026-01-01T00:00:00.5Z", DateKind::Unspecified), -5},
  };
  DatabaseItems all;
  for (const DatabaseItem& item : items) all[item.key] = item;
  return all;
}

// One record of each date kind, kept to a few bytes because the truncation test decodes it once
// per cut.
DatabaseItems Small() {
  DatabaseItems all;
  all["a"] = {"a", "{\"x\":1}", UtilsDate("2026-01-02T03:04:05.12Z", DateKind::Utc), 3};
  all["b"] = {"b", "[1,2,3]", UtilsDate("2026-01-02T03:04:05Z", DateKind::Local), 1};
  all["c"] = {"c", "\"text\"", UtilsDate("2026-01-02T03:04:05Z", DateKind::Unspecified), 7};
  return all;
}

std::string Name(Serializer s) {
  switch (s) {
    case Serializer::Json: return "Json";
    case Serializer::MessagePack: return "MessagePack";
    case Serializer::Protobuf: return "Protobuf";
  }
  return "?";
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(DatabaseUtils, EachFormReadsBackWhatItWroteDatesToTheTickWithTheirKind) {
  // Pins the time zone, so the outcome for Local dates does not depend on the machine's own.
  ScopedTimeZone zone(kCentralEurope);
  for (const DatabaseItems& items : {Sample(), Small(), DatabaseItems{}}) {
    for (Serializer s : kForms) {
      SCOPED_TRACE(Name(s));
      EXPECT_EQ(DatabaseUtils::Deserialize(s, DatabaseUtils::Serialize(s, items)), items);
    }
  }
}

TEST(DatabaseUtils, TheThreeFormsOfOneDatabaseReadBackEqual) {
  const DatabaseItems items = Sample();
  const DatabaseItems fromJson = DatabaseUtils::DeserializeWithJson(DatabaseUtils::SerializeWithJson(items));
  const DatabaseItems fromMessagePack =
      DatabaseUtils::DeserializeWithMessagePack(DatabaseUtils::SerializeWithMessagePack(items));
  const DatabaseItems fromProtobuf =
      DatabaseUtils::DeserializeWithProtobuf(DatabaseUtils::SerializeWithProtobuf(items));
  EXPECT_EQ(fromJson, fromMessagePack);
  EXPECT_EQ(fromMessagePack, fromProtobuf);
  // All three forms could agree on the same wrong date, so one is also compared with the source.
  EXPECT_EQ(fromProtobuf.at("meta_data").date.time.ticks, items.at("meta_data").date.time.ticks);
}

TEST(DatabaseUtils, AnEmptyDatabaseIsNoBytesAsProtobuf) {
  EXPECT_TRUE(DatabaseUtils::SerializeWithProtobuf({}).empty());
  EXPECT_TRUE(DatabaseUtils::DeserializeWithProtobuf({}).empty());
  // 0x80 is a MessagePack map without entries; a protobuf message without entries has no bytes at
  // all.
  EXPECT_EQ(DatabaseUtils::SerializeWithMessagePack({}), Bytes{0x80});
  EXPECT_EQ(DatabaseUtils::SerializeWithJson({}), Text("{}"));
}

TEST(DatabaseUtils, ProtobufRecordWithVersionZeroAndEmptyDataWritesNeitherField) {
  DatabaseItems items;
  items["k"] = {"k", "", UtilsDate("2026-01-02T03:04:05Z", DateKind::Utc), 0};
  const std::string date = "2026-01-02T03:04:05.0000000Z";
  // 0x0A, 0x12 and 0x1A are protobuf fields 1, 2 and 3, each followed by a length. The date has 28
  // characters, so value is 33 bytes, entry 38 and the whole 40; lengths below 128 fit in one
  // byte. Data, field 2, and version, field 4, are absent from value.
  Bytes value = {0x0A, 0x01, 'k', 0x1A, static_cast<uint8_t>(date.size())};
  value.insert(value.end(), date.begin(), date.end());
  Bytes entry = {0x0A, 0x01, 'k', 0x12, static_cast<uint8_t>(value.size())};
  entry.insert(entry.end(), value.begin(), value.end());
  Bytes expected = {0x0A, static_cast<uint8_t>(entry.size())};
  expected.insert(expected.end(), entry.begin(), entry.end());

  EXPECT_EQ(DatabaseUtils::SerializeWithProtobuf(items), expected);
  const DatabaseItems read = DatabaseUtils::DeserializeWithProtobuf(expected);
  EXPECT_EQ(read.at("k").data, "");
  EXPECT_EQ(read.at("k").version, 0);
}

TEST(DatabaseUtils, ProtobufTakesTheKeyFromTheMapNotFromTheMessage) {
  const std::string date = "2026-01-02T03:04:05Z";
  // The message calls itself other while the map entry around it says k, and k must win.
  Bytes value = {0x0A, 0x05, 'o', 't', 'h', 'e', 'r', 0x12, 0x01, '1', 0x1A, static_cast<uint8_t>(date.size())};
  value.insert(value.end(), date.begin(), date.end());
  // Field 4, the version, as a plain integer with the value 4.
  value.insert(value.end(), {0x20, 0x04});
  Bytes entry = {0x0A, 0x01, 'k', 0x12, static_cast<uint8_t>(value.size())};
  entry.insert(entry.end(), value.begin(), value.end());
  Bytes bytes = {0x0A, static_cast<uint8_t>(entry.size())};
  bytes.insert(bytes.end(), entry.begin(), entry.end());

  const DatabaseItems read = DatabaseUtils::DeserializeWithProtobuf(bytes);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.at("k"), (DatabaseItem{"k", "1", UtilsDate("2026-01-02T03:04:05Z", DateKind::Utc), 4}));
}

TEST(DatabaseUtils, MessagePackRecordIsAFourElementArrayWithTheBinaryDate) {
  ScopedTimeZone zone(kCentralEurope);
  DatabaseItems items;
  items["k"] = {"k", "1", UtilsDate("2026-01-02T03:04:05Z", DateKind::Local), 3};
  const uint64_t binary = static_cast<uint64_t>(items["k"].date.ToBinary());
  // A map of one entry, its key, then an array of four: key, data, date and version. 0xD3 marks a
  // signed 64-bit integer, whose bytes the loop appends from the highest down.
  Bytes expected = {0x81, 0xA1, 'k', 0x94, 0xA1, 'k', 0xA1, '1', 0xD3};  // a local date is negative
  for (int shift = 56; shift >= 0; shift -= 8) expected.push_back(static_cast<uint8_t>(binary >> shift));
  expected.push_back(0x03);
  EXPECT_EQ(DatabaseUtils::SerializeWithMessagePack(items), expected);
}

TEST(DatabaseUtils, JsonFormIsAnObjectOfRecordsWithTheirFourMembers) {
  DatabaseItems items;
  items["k"] = {"k", "{\"a\":1}", UtilsDate("2026-01-02T03:04:05.12Z", DateKind::Utc), 3};
  // Data is a string holding escaped JSON, not a nested object. The date's fraction stays .12,
  // where protobuf writes all seven digits.
  EXPECT_EQ(DatabaseUtils::SerializeWithJson(items),
            Text(R"({"k":{"Key":"k","Data":"{\"a\":1}","Date":"2026-01-02T03:04:05.12Z","Version":3}})"));
}

TEST(DatabaseUtils, MessagePackItemsOfAnotherLengthThanFourAreRefused) {
  // The low digit of 0x93, 0x95 and 0x90 is the element count: three, five and none.
  const std::vector<Bytes> inputs = {
      {0x81, 0xA1, 'k', 0x93, 0xA1, 'k', 0xA1, '1', 0x01},
      {0x81, 0xA1, 'k', 0x95, 0xA1, 'k', 0xA1, '1', 0x01, 0x01, 0x01},
      {0x81, 0xA1, 'k', 0x90},
  };
  for (const Bytes& input : inputs) {
    try {
      DatabaseUtils::DeserializeWithMessagePack(input);
      ADD_FAILURE() << "accepted";
    } catch (const DatabaseFormatError& e) {
      EXPECT_STREQ(e.what(), "Invalid data format");
    }
  }
}

// Every cut of a written database: a clear error, never a wrong database.
// A protobuf record cut between two entries is itself a valid, shorter
// record, so there a cut may also read as some of the records unchanged.
TEST(DatabaseUtils, TruncatedInputIsAClearError) {
  const DatabaseItems items = Small();
  for (Serializer s : kForms) {
    SCOPED_TRACE(Name(s));
    const Bytes whole = DatabaseUtils::Serialize(s, items);
    int refused = 0;
    // Stops one byte short of the whole, so complete input is not tried; size 0 is, and protobuf
    // reads that as an empty database.
    for (size_t size = 0; size < whole.size(); ++size) {
      SCOPED_TRACE(size);
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
      try {
        const DatabaseItems read = DatabaseUtils::Deserialize(s, cut);
        ASSERT_EQ(s, Serializer::Protobuf) << "a cut input was accepted";
        ASSERT_LT(read.size(), items.size());
        for (const auto& [key, item] : read) EXPECT_EQ(item, items.at(key));
      } catch (const DatabaseFormatError&) {
        ++refused;
      }
    }
    // Keeps the tolerance for protobuf from hiding a reader that accepts nearly anything: more
    // than half of the cuts must be refused.
    EXPECT_GT(refused, static_cast<int>(whole.size()) / 2);
  }
}

TEST(DatabaseUtils, MalformedInputIsAClearError) {
  struct Case {
    const char* name;
    Serializer form;
    Bytes bytes;
  };
  const std::string badDate = "yesterday";
  // One entry with key k and a value that holds just a date. The 9 characters make the value 11
  // bytes with tag and length, and the entry 16: 3 for the key, 2 for the value's own tag and
  // length, and those 11.
  Bytes badDateProto = {
      0x0A, static_cast<uint8_t>(7 + badDate.size()), 0x0A, 0x01, 'k', 0x12, static_cast<uint8_t>(2 + badDate.size()),
      0x1A, static_cast<uint8_t>(badDate.size())};
  badDateProto.insert(badDateProto.end(), badDate.begin(), badDate.end());
  // The cases fail at different depths: outer shape, record shape, member type, range and text.
  // Versions 18446744073709551615 and 0xFFFFFFFF both exceed a signed 32-bit number. 0xDB
  // announces a string of 4,294,967,295 bytes with a single byte left, so a length must be checked
  // against the input. The float 0x3F800000 is 1.0, a whole number, and is still refused as a
  // version.
  const std::vector<Case> cases = {
      {"JsonNotAnObject", Serializer::Json, Text("[]")},
      {"JsonRecordNotAnObject", Serializer::Json, Text(R"({"k": 5})")},
      {"JsonVersionAsText", Serializer::Json, Text(R"({"k": {"Version": "3"}})")},
      {"JsonVersionTooLarge", Serializer::Json, Text(R"({"k": {"Version": 18446744073709551615}})")},
      {"JsonDataNotText", Serializer::Json, Text(R"({"k": {"Data": {"a": 1}}})")},
      {"JsonBadDate", Serializer::Json, Text(R"({"k": {"Date": "yesterday"}})")},
      {"JsonNotUtf8", Serializer::Json, {'{', '"', 0xFF, '"', ':', '{', '}', '}'}},
      // Beyond a double: the reader's range error, not its parse error.
      {"JsonVersionBeyondADouble", Serializer::Json, Text(R"({"k": {"Version": 1e400}})")},
      {"JsonNumberBeyondADoubleAnywhere", Serializer::Json, Text(R"({"k": {"Other": -1e400}})")},
      // A downloaded database nested past any record's depth is refused unbuilt.
      {"JsonNestedDeep", Serializer::Json,
       Text(R"({"k": {"Other": )" + std::string(100000, '[') + std::string(100000, ']') + "}}")},
      {"MessagePackNotAMap", Serializer::MessagePack, {0x91, 0x01}},
      {"MessagePackKeyNotText", Serializer::MessagePack, {0x81, 0x01, 0x94, 0xA0, 0xA0, 0x00, 0x00}},
      {"MessagePackVersionTooLarge",
       Serializer::MessagePack,
       {0x81, 0xA1, 'k', 0x94, 0xA0, 0xA0, 0x00, 0xCE, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"MessagePackDateOutOfRange",
       Serializer::MessagePack,
       {0x81, 0xA1, 'k', 0x94, 0xA0, 0xA0, 0xCF, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
      {"MessagePackKeyTwice",
       Serializer::MessagePack,
       {0x82, 0xA1, 'k', 0x94, 0xA0, 0xA0, 0x00, 0x00, 0xA1, 'k', 0x94, 0xA0, 0xA0, 0x00, 0x00}},
      {"MessagePackTrailingBytes", Serializer::MessagePack, {0x80, 0x00}},
      {"MessagePackStringLongerThanInput", Serializer::MessagePack, {0x81, 0xDB, 0xFF, 0xFF, 0xFF, 0xFF, 'k'}},
      {"MessagePackRecordNotAnArray", Serializer::MessagePack, {0x81, 0xA1, 'k', 0x01}},
      {"MessagePackVersionAFloat",
       Serializer::MessagePack,
       {0x81, 0xA1, 'k', 0x94, 0xA0, 0xA0, 0x00, 0xCA, 0x3F, 0x80, 0x00, 0x00}},
      {"MessagePackDataNotUtf8", Serializer::MessagePack, {0x81, 0xA1, 'k', 0x94, 0xA0, 0xA1, 0x80, 0x00, 0x00}},
      {"MessagePackKeyNotUtf8", Serializer::MessagePack, {0x81, 0xA1, 0xFF, 0x94, 0xA0, 0xA0, 0x00, 0x00}},
      {"ProtobufGarbage", Serializer::Protobuf, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"ProtobufBadDate", Serializer::Protobuf, badDateProto},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An exception of another type, such as one from the JSON reader itself, fails the test too.
    EXPECT_THROW(DatabaseUtils::Deserialize(c.form, c.bytes), DatabaseFormatError);
  }
}

// The protobuf reader refuses strings that are not UTF-8, so no form may
// write them: a cloud save made of one could never be downloaded.
TEST(DatabaseUtils, EveryFormRefusesToWriteARecordThatIsNotUtf8NamingIt) {
  struct Case {
    const char* name;
    std::string key;
    std::string data;
    // The quoted key as the message must show it; a byte that is not valid text appears there as
    // an escape.
    const char* named;
  };
  const std::vector<Case> cases = {
      {"DataLoneContinuation", "meta_data", "{\"n\":\"\x80\"}", "\"meta_data\""},
      {"DataSurrogate", "meta_data", "\"\xED\xA0\x80\"", "\"meta_data\""},
      {"DataTruncated", "tutorial", "\"caf\xC3", "\"tutorial\""},
      {"KeyNotUtf8", "k\xFF", "1", "\"k\\xFF\""},
  };
  for (Serializer s : kForms) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Name(s) + " " + c.name);
      // One bad record among three good ones must stop the whole write.
      DatabaseItems items = Small();
      items[c.key] = DatabaseItem{c.key, c.data, UtilsDate("2026-01-02T03:04:05Z", DateKind::Utc), 1};
      try {
        DatabaseUtils::Serialize(s, items);
        ADD_FAILURE() << "written";
      } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not valid UTF-8"), std::string::npos) << e.what();
      }
    }
  }
}

TEST(DatabaseUtils, AnUnknownFormIsNotImplemented) {
  // The records must be valid here: std::invalid_argument, thrown for bad UTF-8, is itself a
  // std::logic_error and would satisfy this check.
  EXPECT_THROW(DatabaseUtils::Serialize(static_cast<Serializer>(7), Small()), std::logic_error);
  EXPECT_THROW(DatabaseUtils::Deserialize(static_cast<Serializer>(-1), Bytes{}), std::logic_error);
}

// The cloud restore: the bytes of one database replace another's records.
class DatabaseRestoreTest : public testing_support::EngineTest {};

TEST_F(DatabaseRestoreTest, ADatabaseRestoredFromEachFormHoldsTheSameRecords) {
  for (Serializer s : kForms) {
    SCOPED_TRACE(Name(s));
    Bytes bytes;
    DatabaseItems written;
    {
      DatabaseService source;
      source.Set("meta_data", Json{{"coins", 5}}, false);
      source.Set("tutorial", Json::array({"intro"}), true);
      // Copied after the flush, so app_version is among the records.
      written = source.GetAll();
      bytes = DatabaseUtils::Serialize(s, written);
      source.RemoveAll();
      source.Set("other", 1, true);
      DatabaseItems restored = DatabaseUtils::Deserialize(s, bytes);
      // Load leaves rows it is not given in the file, so the row other would survive without this.
      source.RemoveAll();
      source.Load(std::move(restored));
    }
    // Created after source is gone, so what it holds was read from the file.
    DatabaseService reopened;
    DatabaseItems expected = written;
    expected.erase("app_version");
    DatabaseItems read = reopened.GetAll();
    // Load writes app_version once more and raises its version by one, so that record is checked
    // here and left out of the comparison below.
    EXPECT_EQ(read.at("app_version").version, written.at("app_version").version + 1);
    read.erase("app_version");
    EXPECT_EQ(read, expected);
    // All forms share one file, so it is emptied for the next pass.
    reopened.RemoveAll();
  }
}

}  // namespace
