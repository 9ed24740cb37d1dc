#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "save/database/DatabaseFormatError.h"
#include "save/database/MessagePack.h"

namespace {

TEST(MessagePack, IntegersTakeTheirShortestEncodingAndReadBack) {
  struct Case {
    int64_t value;
    uint8_t code;
    size_t size;
  };
  constexpr int64_t i32min = std::numeric_limits<int32_t>::min();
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
    MessagePackWriter writer;
    writer.Write(c.value);
    ASSERT_EQ(writer.bytes().size(), c.size);
    EXPECT_EQ(writer.bytes()[0], c.code);
    MessagePackReader reader(writer.bytes());
    EXPECT_EQ(reader.ReadInt64(), c.value);
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(MessagePack, StringsAndHeadersTakeTheirShortestEncodingAndReadBack) {
  struct Case {
    uint32_t size;
    uint8_t stringCode;
    uint8_t headerCode;  // map; an array's is the map's plus 0x10 (fix) or minus 2
  };
  const std::vector<Case> cases = {
      {0, 0xA0, 0x80},   {15, 0xAF, 0x8F},  {16, 0xB0, 0xDE},    {31, 0xBF, 0xDE},    {32, 0xD9, 0xDE},
      {255, 0xD9, 0xDE}, {256, 0xDA, 0xDE}, {65535, 0xDA, 0xDE}, {65536, 0xDB, 0xDF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    MessagePackWriter writer;
    const std::string text(c.size, 'x');
    writer.Write(text);
    writer.WriteMapHeader(c.size);
    writer.WriteArrayHeader(c.size);
    const std::vector<uint8_t>& bytes = writer.bytes();
    EXPECT_EQ(bytes[0], c.stringCode);
    MessagePackReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), text);
    EXPECT_EQ(bytes[reader.position()], c.headerCode);
    EXPECT_EQ(reader.ReadMapHeader(), c.size);
    const uint8_t arrayCode = bytes[reader.position()];
    EXPECT_EQ(arrayCode, c.size < 16 ? c.headerCode + 0x10 : c.headerCode - 2);
    EXPECT_EQ(reader.ReadArrayHeader(), c.size);
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(MessagePack, NilReadsAsAnEmptyStringAndOtherKindsAreRefused) {
  const std::vector<uint8_t> nil = {0xC0};
  MessagePackReader reader(nil);
  EXPECT_EQ(reader.ReadString(), "");

  const std::vector<uint8_t> text = {0xA1, 'x'};
  EXPECT_THROW(MessagePackReader(text).ReadInt64(), DatabaseFormatError);
  EXPECT_THROW(MessagePackReader(text).ReadMapHeader(), DatabaseFormatError);
  const std::vector<uint8_t> number = {0x05};
  EXPECT_THROW(MessagePackReader(number).ReadString(), DatabaseFormatError);
  EXPECT_THROW(MessagePackReader(number).ReadArrayHeader(), DatabaseFormatError);
  const std::vector<uint8_t> tooLarge = {0xCF, 0x80, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_THROW(MessagePackReader(tooLarge).ReadInt64(), DatabaseFormatError);
  const std::vector<uint8_t> outsideInt32 = {0xCE, 0x80, 0, 0, 0};
  EXPECT_THROW(MessagePackReader(outsideInt32).ReadInt32(), DatabaseFormatError);
  EXPECT_EQ(MessagePackReader(outsideInt32).ReadInt64(), 0x80000000);
}

}  // namespace
