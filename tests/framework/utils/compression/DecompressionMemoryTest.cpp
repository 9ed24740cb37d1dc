// Containers whose headers state far more than their data holds must fail
// without reserving what they state. Every operator new of this executable
// is counted, and the LZMA coder allocates through it too, so the peak of a
// call is measured, not guessed.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "framework/utils/compression/Compression.h"
#include "framework/utils/compression/CompressionError.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "support/AllocationCounting.h"

namespace {

std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};

// Through the shared counter too, so the program's other tests can count
// allocations with an AllocationCounter.
void* Counted(size_t size) {
  void* p = allocation_counting::Allocate(size, 0);
  if (p == nullptr) return nullptr;
  const int64_t now = liveBytes += static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void Uncounted(void* p) {
  if (p == nullptr) return;
  liveBytes -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}

// The most bytes held at once while `action` ran, beyond what was held before.
int64_t PeakOf(const std::function<void()>& action) {
  const int64_t before = liveBytes.load();
  peakBytes = before;
  action();
  return peakBytes.load() - before;
}

constexpr int64_t kMiB = 1024 * 1024;
constexpr int64_t kBound = 16 * kMiB;

}  // namespace

void* operator new(size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return ::operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { Uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Uncounted(p); }

namespace {

// Inputs that once reserved about 256 MB each before failing.
// A SevenZip header stating 200 MiB (00 00 80 0C), then 8 bytes of stream.
const ByteArray kLzmaStates200MiB = {0x5D, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80, 0x0C,
                                     0x00, 0x3F, 0x91, 0x2C, 0x07, 0xE5, 0x18, 0x6A};
// 14 bytes: a header stating 268,435,440 bytes and a 5-byte stream start.
const ByteArray kLzma14Bytes = {0x5D, 0x00, 0x00, 0x40, 0x00, 0xF0, 0xFF, 0xFF, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00};
// 20 bytes: an empty Deflate block whose trailer states 268,435,440 bytes.
const ByteArray kGzip20Bytes = {0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03,
                                0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xFF, 0xFF, 0x0F};
// 108 bytes: an archive whose empty "data" entry states 268,435,440 bytes in
// both its local and its central header.
const ByteArray kZip108Bytes = {
    0x50, 0x4B, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x21, 0x5C, 0x00, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0xF0, 0xFF, 0xFF, 0x0F, 0x04, 0x00, 0x00, 0x00, 0x64, 0x61, 0x74, 0x61, 0x03, 0x00,
    0x50, 0x4B, 0x01, 0x02, 0x14, 0x03, 0x14, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x21, 0x5C, 0x00, 0x00,
    0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xF0, 0xFF, 0xFF, 0x0F, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x64, 0x61, 0x74, 0x61, 0x50, 0x4B, 0x05, 0x06,
    0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x32, 0x00, 0x00, 0x00, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00};

}  // namespace

TEST(DecompressionMemory, StatedLengthsBeyondTheDataFailWithoutBeingReserved) {
  struct Case {
    const char* name;
    std::function<void()> decode;
  };
  const Case cases[] = {
      {"sevenzip_states_200MiB", [] { CompressionUtils::DecompressWithSevenZip(kLzmaStates200MiB); }},
      {"sevenzip_14_bytes", [] { CompressionUtils::DecompressWithSevenZip(kLzma14Bytes); }},
      {"gzip_trailer_20_bytes", [] { Compression::Decompress(kGzip20Bytes); }},
      {"gzip_container_20_bytes", [] { CompressionUtils::DecompressWithGzip(kGzip20Bytes); }},
      {"zip_108_bytes", [] { CompressionUtils::DecompressWithZip(kZip108Bytes); }},
  };
  for (const auto& c : cases) {
    bool failed = false;
    const int64_t peak = PeakOf([&] {
      try {
        c.decode();
      } catch (const CompressionError&) {
        failed = true;
      }
    });
    EXPECT_TRUE(failed) << c.name;
    EXPECT_LT(peak, kBound) << c.name << ": " << peak << " bytes at the peak";
    RecordProperty(std::string(c.name) + "_peak_bytes", std::to_string(peak));
  }
}

TEST(DecompressionMemory, HonestContainersTakeAboutTheirOutput) {
  // The output is held once, plus the LZMA window and the buffer's last
  // doubling.
  ByteArray input(24 * kMiB, 'a');
  for (size_t i = 0; i < input.size(); i += 4096) input[i] = static_cast<uint8_t>(i >> 12);
  for (auto type : {CompressionType::Zip, CompressionType::Gzip, CompressionType::SevenZip}) {
    const ByteArray packed = CompressionUtils::Compress(type, input);
    ByteArray out;
    const int64_t peak = PeakOf([&] { out = CompressionUtils::Decompress(type, packed); });
    EXPECT_EQ(out, input) << static_cast<int>(type);
    EXPECT_LT(peak, 2 * static_cast<int64_t>(input.size()) + kBound) << static_cast<int>(type);
  }
}
