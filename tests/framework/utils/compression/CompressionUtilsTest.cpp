/*
 * Checks the Zip, Gzip and SevenZip containers by round trips, by their exact bytes, and by the
 * errors that damaged data and oversized lengths give. Test data comes from seeded generators, so
 * a failure repeats. Some containers are built directly with libzip or liblzma, to cover input
 * that the code under test does not write itself. The decompression cap is shared static state, so
 * tests that lower it pack their data first and then hold a CapGuard. The later gzip tests cover
 * Compression, which also checks the length in the trailer.
 */
#include <gtest/gtest.h>
#include <lzma.h>
#include <zip.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "framework/utils/compression/Compression.h"
#include "framework/utils/compression/CompressionError.h"
#include "framework/utils/compression/CompressionUtils.h"

namespace {

ByteArray Bytes(std::initializer_list<int> values) {
  ByteArray out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

ByteArray RandomBytes(size_t size, uint32_t seed) {
  // The standard fixes this generator's sequence, so a size and a seed name the same bytes on
  // every platform.
  std::mt19937 generator(seed);
  ByteArray out(size);
  for (auto& b : out) b = static_cast<uint8_t>(generator());
  return out;
}

// Text-like data with long repeats and some variety.
ByteArray CompressibleBytes(size_t size) {
  ByteArray out;
  out.reserve(size);
  uint32_t n = 0;
  while (out.size() < size) {
    // The three remainders repeat together only after 97 * 13 * 10 = 12610 lines, which gives
    // variety within a fixed pattern.
    const std::string line = "{\"plant\":\"wheat\",\"cell\":[" + std::to_string(n % 97) + "," + std::to_string(n % 13) +
                             "],\"growth\":0." + std::to_string(n % 10) + "}\n";
    for (char c : line)
      if (out.size() < size) out.push_back(static_cast<uint8_t>(c));
    ++n;
  }
  return out;
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    // Only CompressionError becomes text. An exception of another type escapes and fails the test,
    // so the callers check the type as well as the message.
    action();
  } catch (const CompressionError& e) {
    return e.what();
  }
  return "<no error>";
}

// A zip archive written with the library directly, for entries the
// container itself never writes.
ByteArray MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  // The archive takes over the source when it opens, and closing it would free the buffer. The
  // extra reference keeps the finished bytes readable.
  zip_source_keep(buffer);
  for (const auto& [name, content] : entries) {
    // The source points into the caller's string without copying it, so the entries must live
    // until zip_close has read them.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  // Closing is what writes the archive into the buffer; before this there is nothing to read back.
  zip_close(archive);
  zip_source_open(buffer);
  // The position at the end is the archive's size, used to allocate the result before going back
  // to the start.
  zip_source_seek(buffer, 0, SEEK_END);
  ByteArray out(static_cast<size_t>(zip_source_tell(buffer)));
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, out.data(), out.size());
  zip_source_close(buffer);
  // Gives back the reference kept above.
  zip_source_free(buffer);
  zip_error_fini(&error);
  return out;
}

std::string Text(const ByteArray& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Restores the decompression cap after a test lowers it.
class CapGuard {
 public:
  // The cap applies to the whole process, so the guard must outlive the call it is meant to limit.
  explicit CapGuard(int64_t cap) { CompressionUtils::maxDecompressedSize = cap; }
  ~CapGuard() { CompressionUtils::maxDecompressedSize = CompressionUtils::kDefaultMaxDecompressedSize; }
};

const CompressionType kAllTypes[] = {CompressionType::None, CompressionType::Zip, CompressionType::Gzip,
                                     CompressionType::SevenZip};

}  // namespace

TEST(CompressionUtils, NoneAndUnknownTypesHandBackTheSameArray) {
  for (auto type : {CompressionType::None, static_cast<CompressionType>(7), static_cast<CompressionType>(-1)}) {
    ByteArray in = Bytes({1, 2, 3});
    // The address is noted before the move. Finding it again after both calls shows that the array
    // was passed through, not copied.
    const uint8_t* buffer = in.data();
    ByteArray out = CompressionUtils::Compress(type, std::move(in));
    EXPECT_EQ(out.data(), buffer);
    ByteArray back = CompressionUtils::Decompress(type, std::move(out));
    EXPECT_EQ(back.data(), buffer);
    EXPECT_EQ(back, Bytes({1, 2, 3}));
  }
}

TEST(CompressionUtils, EveryTypeRoundTripsEmptySmallRandomAndCompressibleInputs) {
  const std::vector<ByteArray> inputs = {
      {},
      Bytes({42}),
      RandomBytes(1000, 1),
      RandomBytes(1536 * 1024, 2),             // incompressible, beyond a few coder buffers
      CompressibleBytes(6 * 1024 * 1024 + 7),  // longer than the 4 MiB dictionary
  };
  for (auto type : kAllTypes) {
    for (const auto& input : inputs) {
      // The input is const, so the call gets a copy and the original stays for the comparison.
      const ByteArray packed = CompressionUtils::Compress(type, input);
      EXPECT_EQ(CompressionUtils::Decompress(type, packed), input)
          << "type " << static_cast<int>(type) << ", " << input.size() << " bytes";
    }
  }
}

TEST(CompressionUtils, CompressibleDataShrinks) {
  const ByteArray input = CompressibleBytes(1 << 20);
  for (auto type : {CompressionType::Zip, CompressionType::Gzip, CompressionType::SevenZip})
    EXPECT_LT(CompressionUtils::Compress(type, input).size(), input.size() / 10) << static_cast<int>(type);
}

TEST(SevenZipContainer, EmptyInputIsJustTheHeader) {
  const ByteArray packed = CompressionUtils::CompressWithSevenZip({});
  // 0x5D packs the usual LZMA settings, pb 2, lp 0 and lc 3: (2 * 5 + 0) * 9 + 3 = 93. The next
  // four bytes are the dictionary size 0x00400000, or 4 MiB, low byte first. The last four are the
  // length, zero, and no coded data follows.
  EXPECT_EQ(packed, Bytes({0x5D, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_TRUE(CompressionUtils::DecompressWithSevenZip(packed).empty());
}

TEST(SevenZipContainer, HeaderHoldsPropertiesDictionaryAndLittleEndianLength) {
  struct Case {
    size_t size;
    ByteArray lengthBytes;
  };
  // The low byte comes first: 1000 is 0x03E8 and gives E8 03, and 70000 is 0x11170 and gives 70 11
  // 01.
  const Case cases[] = {
      {1, Bytes({0x01, 0x00, 0x00, 0x00})},
      {1000, Bytes({0xE8, 0x03, 0x00, 0x00})},
      {70000, Bytes({0x70, 0x11, 0x01, 0x00})},
  };
  for (const auto& c : cases) {
    const ByteArray packed = CompressionUtils::CompressWithSevenZip(RandomBytes(c.size, 3));
    // Stops the test before the slices below could run past the end.
    ASSERT_GT(packed.size(), 9u);
    EXPECT_EQ(ByteArray(packed.begin(), packed.begin() + 5), Bytes({0x5D, 0x00, 0x00, 0x40, 0x00}));
    EXPECT_EQ(ByteArray(packed.begin() + 5, packed.begin() + 9), c.lengthBytes) << c.size;
  }
}

TEST(SevenZipContainer, ShortHeadersFailWithTheirMessages) {
  EXPECT_EQ(ErrorOf([] {
              // Four bytes are one short of the five that hold the properties and dictionary size.
              CompressionUtils::DecompressWithSevenZip(Bytes({0x5D, 0, 0, 0x40}));
            }),
            "Failed to read decoder properties.");
  EXPECT_EQ(ErrorOf([] { CompressionUtils::DecompressWithSevenZip({}); }), "Failed to read decoder properties.");
  EXPECT_EQ(ErrorOf([] {
              // The five property bytes are complete here, but only three of the four length bytes
              // follow.
              CompressionUtils::DecompressWithSevenZip(Bytes({0x5D, 0, 0, 0x40, 0, 1, 0, 0}));
            }),
            "Failed to read the length of the original data.");
}

TEST(SevenZipContainer, StreamWithEndMarkerAfterTheStatedLengthStillDecodes) {
  const ByteArray input = CompressibleBytes(50000);
  // The plain LZMA1 coder always writes an end marker.
  lzma_options_lzma options{};
  lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
  // The default preset uses a different dictionary size, so it is set to the 4 MiB stated in the
  // header built below.
  options.dict_size = 1u << 22;
  // liblzma reads the chain up to the entry with LZMA_VLI_UNKNOWN, so the list must end with it.
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  ByteArray stream(input.size() + 1024);
  size_t written = 0;
  ASSERT_EQ(
      lzma_raw_buffer_encode(filters, nullptr, input.data(), input.size(), stream.data(), &written, stream.size()),
      LZMA_OK);
  stream.resize(written);
  ByteArray container = Bytes({0x5D, 0x00, 0x00, 0x40, 0x00});
  // Writes the length low byte first: 50000 is 0xC350 and gives 50 C3 00 00.
  for (int i = 0; i < 4; ++i) container.push_back(static_cast<uint8_t>(input.size() >> (8 * i)));
  container.insert(container.end(), stream.begin(), stream.end());
  EXPECT_EQ(CompressionUtils::DecompressWithSevenZip(container), input);
  // The container's own stream has no marker and so is shorter.
  EXPECT_LT(CompressionUtils::CompressWithSevenZip(input).size(), container.size());
}

TEST(SevenZipContainer, LengthsFromTheDataAreCheckedBeforeDecoding) {
  // As a signed 32-bit number, four 0xFF bytes are -1. Only one byte of data follows, so the
  // expected message has to come from the length, not from the decoder.
  ByteArray negative = Bytes({0x5D, 0x00, 0x00, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00});
  EXPECT_NE(ErrorOf([&] { CompressionUtils::DecompressWithSevenZip(negative); }).find("negative length"),
            std::string::npos);
  // 2 GiB - 1 is far beyond the default cap.
  ByteArray huge = Bytes({0x5D, 0x00, 0x00, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x00});
  EXPECT_NE(ErrorOf([&] { CompressionUtils::DecompressWithSevenZip(huge); }).find("exceeds the decompression limit"),
            std::string::npos);

  const ByteArray packed = CompressionUtils::CompressWithSevenZip(CompressibleBytes(5000));
  // One byte less than the original size, which tests the cap right at its edge.
  CapGuard cap(4999);
  EXPECT_NE(ErrorOf([&] { CompressionUtils::DecompressWithSevenZip(packed); }).find("exceeds the decompression limit"),
            std::string::npos);
}

TEST(SevenZipContainer, HugeDictionaryInACorruptHeaderIsNotReserved) {
  ByteArray packed = CompressionUtils::CompressWithSevenZip(CompressibleBytes(3000));
  // 0xFFFFFFFF dictionary: a decoder that trusted it would ask for 4 GiB.
  for (int i = 1; i <= 4; ++i) packed[static_cast<size_t>(i)] = 0xFF;
  // A larger stated window does no harm to the result, since matches reach back only as far as the
  // encoder's window let them.
  EXPECT_EQ(CompressionUtils::DecompressWithSevenZip(packed), CompressibleBytes(3000));
}

TEST(Zip, ArchiveHoldsOneDeflatedEntryNamedData) {
  const ByteArray input = CompressibleBytes(10000);
  ByteArray packed = CompressionUtils::CompressWithZip(input);
  zip_error_t error;
  zip_error_init(&error);
  // The source reads from packed without copying it, so packed must stay alive and unchanged while
  // the archive is open.
  zip_source_t* source = zip_source_buffer_create(packed.data(), packed.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(zip_get_num_entries(archive, 0), 1);
  zip_stat_t stat;
  ASSERT_EQ(zip_stat_index(archive, 0, 0, &stat), 0);
  EXPECT_STREQ(stat.name, "data");
  EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
  EXPECT_EQ(stat.size, input.size());
  // The same Deflate data as the Gzip container (level 6) less its 18 bytes
  // of header and trailer.
  EXPECT_EQ(stat.comp_size, CompressionUtils::CompressWithGzip(input).size() - 18);
  // Closes the archive without writing and frees its source too.
  zip_discard(archive);
  zip_error_fini(&error);
}

TEST(Zip, EntryMustBeNamedExactlyData) {
  EXPECT_EQ(ErrorOf([] {
              CompressionUtils::DecompressWithZip(MakeZip({{"other", "x"}}));
            }),
            "Failed to find the data entry in the zip archive.");
  EXPECT_EQ(ErrorOf([] {
              // Both names come close: one differs only in case, the other only by a directory in
              // front.
              CompressionUtils::DecompressWithZip(MakeZip({{"DATA", "x"}, {"dir/data", "y"}}));
            }),
            "Failed to find the data entry in the zip archive.");
  // The entry sits between two others, so it must be found by name, not by position.
  EXPECT_EQ(Text(CompressionUtils::DecompressWithZip(MakeZip({{"readme", "no"}, {"data", "yes"}, {"z", "no"}}))),
            "yes");
}

TEST(Zip, EntryLargerThanTheCapFailsBeforeReading) {
  const ByteArray packed = CompressionUtils::CompressWithZip(CompressibleBytes(5000));
  CapGuard cap(4000);
  EXPECT_NE(ErrorOf([&] { CompressionUtils::DecompressWithZip(packed); }).find("exceeds the decompression limit"),
            std::string::npos);
}

TEST(Gzip, MemberHasTheStandardHeaderAndIgnoresWhatFollows) {
  const ByteArray input = CompressibleBytes(3000);
  ByteArray packed = CompressionUtils::CompressWithGzip(input);
  // A gzip member has at least a 10-byte header and an 8-byte trailer.
  ASSERT_GE(packed.size(), 18u);
  // Magic, Deflate, no flags, no modification time.
  EXPECT_EQ(ByteArray(packed.begin(), packed.begin() + 8), Bytes({0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0}));
  // Trailer: the input length, little-endian.
  EXPECT_EQ(ByteArray(packed.end() - 4, packed.end()), Bytes({0xB8, 0x0B, 0x00, 0x00}));
  // Bytes after the member are ignored here. Compression::Decompress behaves differently, because
  // it takes the expected length from the last four bytes.
  packed.insert(packed.end(), {'j', 'u', 'n', 'k'});
  EXPECT_EQ(CompressionUtils::DecompressWithGzip(packed), input);
}

TEST(Gzip, OutputBeyondTheCapFails) {
  // Packed before the cap is lowered, so only the decompression runs under the limit of half the
  // original size.
  const ByteArray packed = CompressionUtils::CompressWithGzip(CompressibleBytes(200000));
  CapGuard cap(100000);
  EXPECT_NE(ErrorOf([&] { CompressionUtils::DecompressWithGzip(packed); }).find("exceeds the decompression limit"),
            std::string::npos);
}

TEST(CompressionUtils, CorruptAndTruncatedContainersFailWithAClearError) {
  const ByteArray input = CompressibleBytes(40000);
  struct Case {
    CompressionType type;
    std::function<ByteArray(ByteArray)> damage;
    const char* what;
  };
  const auto truncate = [](size_t keep) {
    // The inner function is stored in the table and runs after truncate has returned, so it holds
    // its own copy of keep.
    return [keep](ByteArray b) {
      // The minimum keeps resize from lengthening data that is already shorter.
      b.resize(std::min(keep, b.size()));
      return b;
    };
  };
  const auto halve = [](ByteArray b) {
    b.resize(b.size() / 2);
    return b;
  };
  const auto flipMiddle = [](ByteArray b) {
    // Starting a third of the way in puts the damage past the headers and inside the coded data.
    // The XOR value is not zero, so all 16 bytes really change.
    for (size_t i = b.size() / 3; i < b.size() / 3 + 16; ++i) b[i] ^= 0xA5;
    return b;
  };
  const auto garbage = [](ByteArray) { return RandomBytes(5000, 9); };
  const Case cases[] = {
      {CompressionType::Zip, halve, "zip cut in half"},
      {CompressionType::Zip, flipMiddle, "zip with damaged data"},
      {CompressionType::Zip, garbage, "not a zip"},
      {CompressionType::Zip, truncate(0), "empty zip"},
      {CompressionType::Gzip, halve, "gzip cut in half"},
      {CompressionType::Gzip, truncate(10), "gzip header only"},
      {CompressionType::Gzip, flipMiddle, "gzip with damaged data"},
      {CompressionType::Gzip, garbage, "not gzip"},
      {CompressionType::Gzip, truncate(0), "empty gzip"},
      {CompressionType::SevenZip, halve, "7z cut in half"},
      {CompressionType::SevenZip, truncate(9), "7z header only"},
      {CompressionType::SevenZip, flipMiddle, "7z with damaged data"},
      {CompressionType::SevenZip,
       [](ByteArray b) {
         // The largest valid value is (4 * 5 + 4) * 9 + 8 = 224, so 0xFF can't be split into LZMA
         // settings.
         b[0] = 0xFF;
         return b;
       },
       "7z with invalid properties"},
  };
  for (const auto& c : cases) {
    const ByteArray damaged = c.damage(CompressionUtils::Compress(c.type, input));
    bool failedClearly = false;
    try {
      const ByteArray out = CompressionUtils::Decompress(c.type, damaged);
      // Damage that slips past the coder must at least not pass as the input.
      failedClearly = out != input;
      // Reaching this line fails the case even if the output differs from the input, so only a
      // CompressionError passes.
      ADD_FAILURE() << c.what << ": decoded without an error";
    } catch (const CompressionError& e) {
      // An error counts as clear only if its message is longer than ten characters.
      failedClearly = std::string(e.what()).size() > 10;
    }
    EXPECT_TRUE(failedClearly) << c.what;
  }
}

TEST(CompressionGzipOnly, RoundTripsAndMatchesTheContainer) {
  const ByteArray input = CompressibleBytes(12345);
  // The two gzip paths must agree byte for byte, not merely read each other's data.
  EXPECT_EQ(Compression::Compress(input), CompressionUtils::CompressWithGzip(input));
  EXPECT_EQ(Compression::Decompress(Compression::Compress(input)), input);
  EXPECT_TRUE(Compression::Decompress(Compression::Compress({})).empty());
}

TEST(CompressionGzipOnly, TrailerLengthsAreCheckedAndMustMatch) {
  EXPECT_NE(ErrorOf([] { Compression::Decompress(Bytes({0x1F, 0x8B, 0x08})); }).find("no trailer"), std::string::npos);
  ByteArray packed = Compression::Compress(CompressibleBytes(1000));
  ByteArray negative = packed;
  // The last byte is the highest of the little-endian length, so 0x80 sets its sign bit.
  negative.back() = 0x80;
  EXPECT_NE(ErrorOf([&] { Compression::Decompress(negative); }).find("negative length"), std::string::npos);
  // Trailing bytes put a wrong length where the trailer is expected: the
  // data must not come back cut short or padded with zeros.
  ByteArray longer = packed;
  // The last four bytes now state 16, while the member holds 1000 bytes.
  longer.insert(longer.end(), {0x10, 0x00, 0x00, 0x00});
  EXPECT_NE(ErrorOf([&] { Compression::Decompress(longer); }).find("longer than"), std::string::npos);
  ByteArray shorter = packed;
  // Here the stated length is 65535, more than the 1000 bytes that decoding gives.
  shorter.insert(shorter.end(), {0xFF, 0xFF, 0x00, 0x00});
  EXPECT_NE(ErrorOf([&] { Compression::Decompress(shorter); }).find("not the 65535"), std::string::npos);
  ByteArray cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2));
  // The true trailer is put back after half of the data. The stated length is therefore right, and
  // the broken stream itself has to cause the error.
  cut.insert(cut.end(), packed.end() - 4, packed.end());
  EXPECT_FALSE(ErrorOf([&] { Compression::Decompress(cut); }).starts_with("<no error>"));
}

TEST(SevenZipContainer, WindowLargerThanTheContainersIsGrantedAsTheOutputGrows) {
  // A block repeated after more than 4 MiB of zeros: only an 8 MiB window
  // reaches back to it.
  const ByteArray block = RandomBytes(64 * 1024, 11);
  ByteArray input = block;
  // The second block starts 65536 + 4194304 + 4096 = 4263936 bytes after the first, just beyond a
  // 4 MiB window of 4194304 bytes.
  input.resize(block.size() + (4u << 20) + 4096, 0);
  input.insert(input.end(), block.begin(), block.end());

  lzma_options_lzma options{};
  lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
  options.dict_size = 8u << 20;
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  // A quarter of the input is room enough, since the zeros between the blocks take almost no
  // space.
  ByteArray stream(input.size() / 4);
  size_t written = 0;
  ASSERT_EQ(
      lzma_raw_buffer_encode(filters, nullptr, input.data(), input.size(), stream.data(), &written, stream.size()),
      LZMA_OK);
  stream.resize(written);
  // The far match is what keeps the stream this short.
  ASSERT_LT(stream.size(), block.size() + block.size() / 2);
  // The dictionary field is now 0x00800000, or 8 MiB, matching the encoder's window.
  ByteArray container = Bytes({0x5D, 0x00, 0x00, 0x80, 0x00});
  for (int i = 0; i < 4; ++i) container.push_back(static_cast<uint8_t>(input.size() >> (8 * i)));
  container.insert(container.end(), stream.begin(), stream.end());
  EXPECT_EQ(CompressionUtils::DecompressWithSevenZip(container), input);

  // The same stream under a header stating 4 MiB reaches too far.
  container[3] = 0x40;
  EXPECT_NE(ErrorOf([&] { CompressionUtils::DecompressWithSevenZip(container); }).find("corrupt"), std::string::npos);
}
