/*
 * Checks the MessagePack layer of the save database at the byte level. Values go through
 * MessagePackWriter into bytes, whose size and leading code are compared with the format, and then
 * back through Unpack and the typed readers. Other tests feed handwritten bytes to the readers and
 * to DeserializeWithMessagePack, where wrong kinds, numbers out of range, invalid UTF-8 and
 * overlong lengths must end in a DatabaseFormatError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "save/database/DatabaseFormatError.h"
#include "save/database/DatabaseItemFormatter.h"
#include "save/database/DatabaseUtils.h"
#include "save/database/MessagePack.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs the given writes on a writer over a fresh buffer and returns the bytes, so that a test sees
// exactly what one value or one header with its content takes up.
Bytes Written(const std::function<void(MessagePackWriter&)>& write) {
  MessagePackBytes out;
  MessagePackWriter writer(out);
  write(writer);
  return out.bytes();
}

TEST(MessagePack, IntegersTakeTheirShortestEncodingAndReadBack) {
  struct Case {
    int64_t value;
    uint8_t code;
    size_t size;
  };
  // Held as int64_t so that i32min - 1 below is computed in 64 bits; in int32_t the subtraction
  // would overflow.
  constexpr int64_t i32min = std::numeric_limits<int32_t>::min();
  // Each pair of values sits at the two ends of one encoding. For instance 127 still fits in its
  // own code byte, 128 needs a code and one byte, and 256 a code and two bytes.
  const std::vector<Case> cases = {
      {0, 0x00, 1},          {127, 0x7F, 1},
      {128, 0xCC, 2},        {255, 0xCC, 2},
      {256, 0xCD, 3},        {65535, 0xCD, 3},
      {65536, 0xCE, 5},      {4294967295, 0xCE, 5},
      {4294967296, 0xCF, 9}, {std::numeric_limits<int64_t>::max(), 0xCF, 9},
      {-1, 0xFF, 1},         {-32, 0xE0, 1},
      {-33, 0xD0, 2},        {-128, 0xD0, 2},
      {-129, 0xD1, 3},       {-32768, 0xD1, 3},
      {-32769, 0xD2, 5},     {i32min, 0xD2, 5},
      {i32min - 1, 0xD3, 9}, {std::numeric_limits<int64_t>::min(), 0xD3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const Bytes bytes = Written([&](MessagePackWriter& w) { w.pack_int64(c.value); });
    ASSERT_EQ(bytes.size(), c.size);
    EXPECT_EQ(bytes[0], c.code);
    // The handle owns the unpacked objects, and get() just refers to them, so it has to stay alive
    // while the value is read.
    const msgpack::object_handle read = message_pack::Unpack(bytes);
    EXPECT_EQ(message_pack::ReadInt64(read.get(), "the value"), c.value);
  }
}

TEST(MessagePack, StringsAndHeadersTakeTheirShortestEncodingAndReadBack) {
  struct Case {
    uint32_t size;
    uint8_t stringCode;
    uint8_t headerCode;  // map; an array's is the map's plus 0x10 (fix) or minus 2
  };
  // Strings and headers change form at different sizes: a string carries its length in the code
  // byte up to 31, a map or array up to 15. Size 16 is thus still short for the string (0xB0) but
  // already takes a two-byte count for the map (0xDE).
  const std::vector<Case> cases = {
      {0, 0xA0, 0x80},   {15, 0xAF, 0x8F},  {16, 0xB0, 0xDE},    {31, 0xBF, 0xDE},    {32, 0xD9, 0xDE},
      {255, 0xD9, 0xDE}, {256, 0xDA, 0xDE}, {65535, 0xDA, 0xDE}, {65536, 0xDB, 0xDF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string text(c.size, 'x');
    const Bytes string = Written([&](MessagePackWriter& w) { w.pack(text); });
    EXPECT_EQ(string[0], c.stringCode);
    const msgpack::object_handle readString = message_pack::Unpack(string);
    EXPECT_EQ(message_pack::ReadString(readString.get(), "the value"), text);

    // Filled with nils, so that each reads back whole.
    const Bytes map = Written([&](MessagePackWriter& w) {
      w.pack_map(c.size);
      // A map header counts pairs, so it needs two values for each; the array further down needs
      // one for each element.
      for (uint32_t i = 0; i < 2 * c.size; ++i) w.pack_nil();
    });
    EXPECT_EQ(map[0], c.headerCode);
    const msgpack::object_handle readMap = message_pack::Unpack(map);
    ASSERT_EQ(readMap.get().type, msgpack::type::MAP);
    EXPECT_EQ(readMap.get().via.map.size, c.size);

    const Bytes array = Written([&](MessagePackWriter& w) {
      w.pack_array(c.size);
      for (uint32_t i = 0; i < c.size; ++i) w.pack_nil();
    });
    // Size 15 gives 0x8F + 0x10 = 0x9F, size 16 gives 0xDE - 2 = 0xDC, and size 65536 gives 0xDF -
    // 2 = 0xDD.
    EXPECT_EQ(array[0], c.size < 16 ? c.headerCode + 0x10 : c.headerCode - 2);
    const msgpack::object_handle readArray = message_pack::Unpack(array);
    ASSERT_EQ(readArray.get().type, msgpack::type::ARRAY);
    EXPECT_EQ(readArray.get().via.array.size, c.size);
  }
}

TEST(MessagePack, NilReadsAsAnEmptyStringAndOtherKindsAreRefused) {
  const msgpack::object_handle nil = message_pack::Unpack(Bytes{0xC0});
  EXPECT_EQ(message_pack::ReadString(nil.get(), "the value"), "");

  const msgpack::object_handle text = message_pack::Unpack(Bytes{0xA1, 'x'});
  EXPECT_THROW(message_pack::ReadInt64(text.get(), "the value"), DatabaseFormatError);
  EXPECT_THROW(DatabaseUtils::DeserializeWithMessagePack(Bytes{0xA1, 'x'}), DatabaseFormatError);
  const msgpack::object_handle number = message_pack::Unpack(Bytes{0x05});
  EXPECT_THROW(message_pack::ReadString(number.get(), "the value"), DatabaseFormatError);
  EXPECT_THROW(DatabaseItemFormatter::Deserialize(number.get(), "k"), DatabaseFormatError);
  // An unsigned 64-bit 2^63, one more than int64_t can hold. It must be refused rather than wrap
  // round to a negative number.
  const msgpack::object_handle tooLarge = message_pack::Unpack(Bytes{0xCF, 0x80, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_THROW(message_pack::ReadInt64(tooLarge.get(), "the value"), DatabaseFormatError);
  // 2147483648 is one too large for int32_t yet fine for int64_t, so the same object is refused by
  // ReadInt32 and read by ReadInt64.
  const msgpack::object_handle outsideInt32 = message_pack::Unpack(Bytes{0xCE, 0x80, 0, 0, 0});
  EXPECT_THROW(message_pack::ReadInt32(outsideInt32.get(), "the value"), DatabaseFormatError);
  EXPECT_EQ(message_pack::ReadInt64(outsideInt32.get(), "the value"), 0x80000000);
}

TEST(MessagePack, AStringThatIsNotUtf8IsRefusedNamingIt) {
  // A continuation byte on its own, an encoded surrogate, and a two-byte character cut off after
  // its first byte. The string lengths themselves are right, so the text check is what must refuse
  // them.
  const std::vector<Bytes> inputs = {{0xA1, 0x80}, {0xA3, 0xED, 0xA0, 0x80}, {0xA4, 'c', 'a', 'f', 0xC3}};
  for (const Bytes& input : inputs) {
    const msgpack::object_handle read = message_pack::Unpack(input);
    try {
      message_pack::ReadString(read.get(), "the data of the record \"k\"");
      // Reached only if nothing was thrown. The try block takes the place of EXPECT_THROW because
      // the message is examined as well.
      ADD_FAILURE() << "accepted";
    } catch (const DatabaseFormatError& e) {
      EXPECT_NE(std::string(e.what()).find("the data of the record \"k\" is not valid UTF-8"), std::string::npos)
          << e.what();
    }
  }
}

// Honoured, the stated lengths of the first cases would reserve more than
// 100 GB, which fails otherwise than with a format error.
TEST(MessagePack, LengthsStatedBeyondTheInputFailAtOnce) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The lengths need not be huge to be wrong: 0x8F states 15 pairs with three bytes left, and the
  // nested case states four elements (0x94) where the input ends after the first.
  const std::vector<Case> cases = {
      {"MapOf4GPairs", {0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xA1, 'k'}},
      {"RecordOf4GElements", {0x81, 0xA1, 'k', 0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0xA1, 'k'}},
      {"MapOfMorePairsThanBytes", {0x8F, 0xA1, 'k', 0xC0}},
      {"StringOf4GBytes", {0x81, 0xDB, 0xFF, 0xFF, 0xFF, 0xFF, 'k'}},
      {"BinaryOf4GBytes", {0x81, 0xC6, 0xFF, 0xFF, 0xFF, 0xFF, 'k'}},
      {"ArraysNestedInARecord", {0x81, 0xA1, 'k', 0x94, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0x91, 0xC0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT_THROW wants this exact kind of error, so a failed allocation would not pass as a
    // refusal.
    EXPECT_THROW(DatabaseUtils::DeserializeWithMessagePack(c.bytes), DatabaseFormatError);
  }
}

}  // namespace
