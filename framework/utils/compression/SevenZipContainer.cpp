#include <lzma.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "framework/utils/compression/CompressionError.h"
#include "framework/utils/compression/CompressionUtils.h"

namespace {

constexpr size_t kPropertiesSize = 5;
constexpr size_t kLengthSize = 4;
constexpr size_t kHeaderSize = kPropertiesSize + kLengthSize;
constexpr uint32_t kDictionarySize = 1u << 22;
constexpr uint32_t kMinDictionarySize = 4096;

std::string LzmaMessage(lzma_ret code) {
  switch (code) {
    case LZMA_MEM_ERROR: return "out of memory";
    case LZMA_MEMLIMIT_ERROR: return "memory limit reached";
    case LZMA_OPTIONS_ERROR: return "unsupported LZMA properties";
    case LZMA_DATA_ERROR: return "the LZMA data is corrupt";
    case LZMA_BUF_ERROR: return "the LZMA data is truncated";
    case LZMA_PROG_ERROR: return "invalid LZMA coder arguments";
    default: return "LZMA error " + std::to_string(static_cast<int>(code));
  }
}

// The coder's standard defaults: lc 3, lp 0, pb 2, 4 MiB dictionary, 32 fast
// bytes, binary-tree match finder with 4-byte hashing.
lzma_options_lzma EncoderOptions() {
  lzma_options_lzma options{};
  lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
  options.dict_size = kDictionarySize;
  options.lc = 3;
  options.lp = 0;
  options.pb = 2;
  options.mode = LZMA_MODE_NORMAL;
  options.nice_len = 32;
  options.mf = LZMA_MF_BT4;
  options.depth = 0;
  options.ext_flags = 0;  // no end marker: the length travels in the header
  return options;
}

struct Coder {
  lzma_stream stream = LZMA_STREAM_INIT;
  ~Coder() { lzma_end(&stream); }
};

// The coder's buffers come from operator new like every other buffer here,
// so one allocation hook sees all the memory a decode takes.
void* Allocate(void*, size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  const size_t bytes = count * size;
  return ::operator new(bytes, std::nothrow);
}
void Release(void*, void* pointer) { ::operator delete(pointer); }
const lzma_allocator kAllocator{Allocate, Release, nullptr};

constexpr size_t kOutputChunk = 64 * 1024;

}  // namespace

ByteArray CompressionUtils::CompressWithSevenZip(std::span<const uint8_t> data) {
  if (data.size() > static_cast<size_t>(INT32_MAX))
    throw CompressionError("SevenZip input of " + std::to_string(data.size()) +
                           " bytes does not fit the container's 32-bit length.");
  lzma_options_lzma options = EncoderOptions();
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

  ByteArray out(kHeaderSize);
  uint8_t properties[kPropertiesSize];
  const lzma_filter plain = {LZMA_FILTER_LZMA1, &options};
  if (const lzma_ret code = lzma_properties_encode(&plain, properties); code != LZMA_OK)
    throw CompressionError("Failed to write the LZMA properties: " + LzmaMessage(code));
  std::copy(properties, properties + kPropertiesSize, out.begin());
  const auto length = static_cast<uint32_t>(data.size());
  for (size_t i = 0; i < kLengthSize; ++i) out[kPropertiesSize + i] = static_cast<uint8_t>(length >> (8 * i));
  // An empty input needs no stream at all: the stated length says it all.
  if (data.empty()) return out;

  Coder coder;
  if (const lzma_ret code = lzma_raw_encoder(&coder.stream, filters); code != LZMA_OK)
    throw CompressionError("Failed to start the LZMA encoder: " + LzmaMessage(code));
  coder.stream.next_in = data.data();
  coder.stream.avail_in = data.size();
  out.resize(kHeaderSize + data.size() / 2 + 1024);
  coder.stream.next_out = out.data() + kHeaderSize;
  coder.stream.avail_out = out.size() - kHeaderSize;
  for (;;) {
    const lzma_ret code = lzma_code(&coder.stream, LZMA_FINISH);
    if (code == LZMA_STREAM_END) break;
    if (code != LZMA_OK) throw CompressionError("LZMA compression failed: " + LzmaMessage(code));
    if (coder.stream.avail_out == 0) {
      const size_t used = out.size();
      out.resize(used + used / 2);
      coder.stream.next_out = out.data() + used;
      coder.stream.avail_out = out.size() - used;
    }
  }
  out.resize(out.size() - coder.stream.avail_out);
  return out;
}

namespace {

// Decodes the stream after the header with a dictionary of `dictionarySize`
// bytes into `out`, growing it as output comes. LZMA_STREAM_END, or the
// coder's error with `out` holding what was produced.
lzma_ret Decode(std::span<const uint8_t> stream, const lzma_options_lzma& stated, uint32_t dictionarySize,
                int64_t length, ByteArray& out) {
  lzma_options_lzma options = stated;
  options.dict_size = dictionarySize;
  options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
  lzma_set_ext_size(options, static_cast<uint64_t>(length));
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

  Coder coder;
  coder.stream.allocator = &kAllocator;
  if (const lzma_ret code = lzma_raw_decoder(&coder.stream, filters); code != LZMA_OK) return code;
  out.clear();
  coder.stream.next_in = stream.data();
  coder.stream.avail_in = stream.size();
  for (;;) {
    const size_t used = out.size() - coder.stream.avail_out;
    if (coder.stream.avail_out == 0 && used < static_cast<size_t>(length)) {
      const size_t room = std::min<size_t>(static_cast<size_t>(length) - used, std::max(used, kOutputChunk));
      out.reserve(used + room);  // exactly: the last step must not overshoot
      out.resize(used + room);
      coder.stream.next_out = out.data() + used;
      coder.stream.avail_out = room;
    }
    // Once the stated length is reached the coder is still called: it ends
    // the stream, or reads an end marker that follows it.
    const lzma_ret code = lzma_code(&coder.stream, LZMA_FINISH);
    if (code != LZMA_OK) {
      out.resize(out.size() - coder.stream.avail_out);
      return code;
    }
  }
}

}  // namespace

ByteArray CompressionUtils::DecompressWithSevenZip(std::span<const uint8_t> data) {
  if (data.size() < kPropertiesSize) throw CompressionError("Failed to read decoder properties.");
  lzma_filter filter{LZMA_FILTER_LZMA1, nullptr};
  if (const lzma_ret code = lzma_properties_decode(&filter, nullptr, data.data(), kPropertiesSize); code != LZMA_OK)
    throw CompressionError("Invalid LZMA decoder properties: " + LzmaMessage(code));
  auto* options = static_cast<lzma_options_lzma*>(filter.options);
  struct OptionsFreer {
    void* p;
    ~OptionsFreer() { free(p); }
  } freeOptions{options};

  if (data.size() < kHeaderSize) throw CompressionError("Failed to read the length of the original data.");
  uint32_t raw = 0;
  for (size_t i = 0; i < kLengthSize; ++i) raw |= uint32_t{data[kPropertiesSize + i]} << (8 * i);
  const int64_t length = static_cast<int32_t>(raw);
  CheckDecompressedSize(length, "SevenZip");
  if (length == 0) return {};

  // A window larger than the output is never reached.
  const uint32_t wanted = std::clamp<uint32_t>(options->dict_size, kMinDictionarySize,
                                               std::max<uint32_t>(static_cast<uint32_t>(length), kMinDictionarySize));
  // The coder reserves its whole window at once, so a header's window beyond
  // the container's own is only granted as the output grows: a distance the
  // smaller window cannot reach fails, and the stream is decoded again with
  // a window twice as large, never larger than twice the output so far.
  uint32_t dictionarySize = std::min(wanted, kDictionarySize);
  const std::span<const uint8_t> stream = data.subspan(kHeaderSize);
  ByteArray out;
  for (;;) {
    const lzma_ret code = Decode(stream, *options, dictionarySize, length, out);
    if (code == LZMA_STREAM_END) break;
    if (code == LZMA_DATA_ERROR && dictionarySize < wanted && out.size() >= dictionarySize) {
      dictionarySize = static_cast<uint32_t>(std::min<uint64_t>(wanted, uint64_t{dictionarySize} * 2));
      continue;
    }
    if (code == LZMA_OPTIONS_ERROR || code == LZMA_MEM_ERROR || code == LZMA_PROG_ERROR)
      throw CompressionError("Failed to start the LZMA decoder: " + LzmaMessage(code));
    throw CompressionError("SevenZip data could not be decoded to its stated length of " + std::to_string(length) +
                           " bytes: " + LzmaMessage(code) + ".");
  }
  if (out.size() != static_cast<size_t>(length))
    throw CompressionError("SevenZip data ended after " + std::to_string(out.size()) + " of its stated " +
                           std::to_string(length) + " bytes.");
  return out;
}
