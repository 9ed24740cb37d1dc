/*
 * Runs the compressors from the console on the records that DatabaseServiceHelper supplies. The
 * single tests send them through Protobuf and one compressor and back again, while the comparison
 * serializes them once and then logs the time and packed size for each method.
 */
#include "save/database/CompressionHelper.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/Dbg.h"
#include "framework/utils/ReadableUtils.h"
#include "framework/utils/compression/CompressionType.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "save/database/DatabaseServiceHelper.h"
#include "save/database/DatabaseUtils.h"
#include "save/database/Serializer.h"

namespace {

// Protobuf, packed into the container and out again, then read back.
void TestCompressor(CompressionType type, const std::string& name, Dbg::Where where = Dbg::Where::current()) {
  DatabaseServiceHelper::RunRoundTrip(
      [type](const DatabaseItems& records) {
        ByteArray packed = CompressionUtils::Compress(type, DatabaseUtils::Serialize(Serializer::Protobuf, records));
        // The packed bytes are given up here, as nothing needs them after unpacking.
        const ByteArray unpacked = CompressionUtils::Decompress(type, std::move(packed));
        return DatabaseUtils::Deserialize(Serializer::Protobuf, unpacked);
      },
      name + " compression and decompression test passed.", name + " compression and decompression test failed.",
      where);
}

std::string Size(size_t bytes) { return ReadableUtils::GetReadableBytes(static_cast<int64_t>(bytes)); }

}  // namespace

void CompressionHelper::TestZipCompressorConsoleTest() { TestCompressor(CompressionType::Zip, "Zip"); }

void CompressionHelper::TestGzipCompressorConsoleTest() { TestCompressor(CompressionType::Gzip, "Gzip"); }

void CompressionHelper::TestSevenZipCompressorConsoleTest() { TestCompressor(CompressionType::SevenZip, "7z"); }

void CompressionHelper::CompareCompressionMethodsConsoleTest() {
  const DatabaseItems* records = DatabaseServiceHelper::Records();
  // Without records the comparison ends here and logs nothing itself.
  if (records == nullptr) return;
  // Declared outside the try block because the loop below packs these same bytes for each method,
  // which keeps the sizes comparable.
  ByteArray serialized;
  try {
    const auto duration =
        DatabaseServiceHelper::Measure([&] { serialized = DatabaseUtils::Serialize(Serializer::Protobuf, *records); });
    Dbg::Log("Protobuf serialization duration: " + ReadableUtils::GetReadableTimeSpan(duration));
    Dbg::Log("Protobuf size: " + Size(serialized.size()));
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Protobuf serialization failed: ") + e.what());
    // With no serialized bytes there is nothing to compare.
    return;
  }
  for (const auto& [type, name] : {std::pair{CompressionType::Zip, "Zip "}, std::pair{CompressionType::Gzip, "Gzip "},
                                   std::pair{CompressionType::SevenZip, "7z "}}) {
    // The try block sits inside the loop, so a method that throws a standard exception logs its
    // error and the next one still runs.
    try {
      ByteArray packed;
      // Only the compression is timed; the Protobuf step has its own line above. The bytes are
      // passed without a move, since the next round needs them too.
      const auto duration =
          DatabaseServiceHelper::Measure([&] { packed = CompressionUtils::Compress(type, serialized); });
      Dbg::Log(std::string(name) + ReadableUtils::GetReadableTimeSpan(duration) + " - " + Size(packed.size()));
    } catch (const std::exception& e) {
      Dbg::LogError(std::string(name) + e.what());
    }
  }
}
