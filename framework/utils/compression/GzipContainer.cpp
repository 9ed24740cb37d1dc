/*
 * Writes and reads GZIP through zlib's streaming interface, feeding the input in slices and
 * growing the output chunk by chunk. InflateGzipMember does the reading and merely stops one byte
 * past its limit; judging an overlong result is left to its caller. A z_stream has no destructor,
 * so each CompressionError thrown after a successful start ends the stream first.
 */
#include <zlib.h>

#include <algorithm>
#include <string>

#include "framework/utils/compression/CompressionError.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "framework/utils/compression/GzipMember.h"

namespace {

constexpr int kGzipWindowBits = 15 + 16;  // 15-bit window, GZIP wrapper
constexpr int kLevel = 6;
constexpr int kMemLevel = 8;
constexpr size_t kChunk = 64 * 1024;
// zlib counts in 32-bit units; larger inputs are fed in slices.
constexpr size_t kMaxSlice = 1u << 30;

std::string ZlibMessage(const z_stream& stream, int code) {
  if (stream.msg != nullptr) return stream.msg;
  return "zlib error " + std::to_string(code);
}

}  // namespace

ByteArray CompressionUtils::CompressWithGzip(std::span<const uint8_t> data) {
  z_stream stream{};
  int code = deflateInit2(&stream, kLevel, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY);
  if (code != Z_OK) throw CompressionError("Failed to start the GZIP compressor: " + ZlibMessage(stream, code));

  ByteArray out;
  out.reserve(deflateBound(&stream, static_cast<uLong>(data.size())));
  size_t consumed = 0;
  // Runs at least once, so empty input still gets its Z_FINISH call and yields a complete member.
  do {
    const size_t slice = std::min(data.size() - consumed, kMaxSlice);
    stream.next_in = const_cast<Bytef*>(data.data() + consumed);
    stream.avail_in = static_cast<uInt>(slice);
    consumed += slice;
    // Z_FINISH goes with the last slice only; sent earlier, it would close the member before all
    // input is in.
    const int flush = consumed == data.size() ? Z_FINISH : Z_NO_FLUSH;
    do {
      const size_t before = out.size();
      out.resize(before + kChunk);
      stream.next_out = out.data() + before;
      stream.avail_out = static_cast<uInt>(kChunk);
      code = deflate(&stream, flush);
      // Cuts off the unused part of the chunk, so out.size() is again the next write position.
      out.resize(out.size() - stream.avail_out);
      // Z_BUF_ERROR is let through: it arises when output ended exactly at a chunk's edge and the
      // extra call finds nothing left to do.
      if (code == Z_STREAM_ERROR) {
        deflateEnd(&stream);
        throw CompressionError("GZIP compression failed: " + ZlibMessage(stream, code));
      }
    } while (stream.avail_out == 0 || (flush == Z_FINISH && code != Z_STREAM_END));
  } while (consumed < data.size());
  deflateEnd(&stream);
  return out;
}

ByteArray InflateGzipMember(std::span<const uint8_t> data, int64_t limit) {
  z_stream stream{};
  int code = inflateInit2(&stream, kGzipWindowBits);
  if (code != Z_OK) throw CompressionError("Failed to start the GZIP decompressor: " + ZlibMessage(stream, code));

  ByteArray out;
  size_t consumed = 0;
  code = Z_OK;
  // Running while the size still equals the limit gives a member of exactly that length the chance
  // to reach its trailer and end normally.
  while (code != Z_STREAM_END && static_cast<int64_t>(out.size()) <= limit) {
    if (stream.avail_in == 0) {
      // Input has run out without Z_STREAM_END, so the member is incomplete.
      if (consumed == data.size()) {
        inflateEnd(&stream);
        throw CompressionError("GZIP data is truncated: the member ends before its trailer.");
      }
      const size_t slice = std::min(data.size() - consumed, kMaxSlice);
      stream.next_in = const_cast<Bytef*>(data.data() + consumed);
      stream.avail_in = static_cast<uInt>(slice);
      consumed += slice;
    }
    const size_t before = out.size();
    // With a limit of 100000 the first step offers 65536 bytes and the second at most 34465, so
    // the output never passes 100001.
    const size_t room =
        static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kChunk), limit + 1 - static_cast<int64_t>(before)));
    out.resize(before + room);
    stream.next_out = out.data() + before;
    stream.avail_out = static_cast<uInt>(room);
    code = inflate(&stream, Z_NO_FLUSH);
    out.resize(out.size() - stream.avail_out);
    // Z_DATA_ERROR also covers a trailer whose checksum or length does not match the output.
    if (code == Z_NEED_DICT || code == Z_DATA_ERROR || code == Z_MEM_ERROR || code == Z_STREAM_ERROR) {
      const std::string message = ZlibMessage(stream, code);
      inflateEnd(&stream);
      throw CompressionError("GZIP data is corrupt: " + message + ".");
    }
    // Z_BUF_ERROR is harmless when input or output space is used up, as the next round supplies
    // more. With both left over, the loop could repeat forever.
    if (code == Z_BUF_ERROR && stream.avail_in != 0 && stream.avail_out != 0) {
      inflateEnd(&stream);
      throw CompressionError("GZIP data is corrupt: the inflater made no progress.");
    }
  }
  inflateEnd(&stream);
  return out;
}

ByteArray CompressionUtils::DecompressWithGzip(std::span<const uint8_t> data) {
  // An overlong member comes back one byte over the cap, which is enough for the check below to
  // refuse it.
  ByteArray out = InflateGzipMember(data, maxDecompressedSize.load(std::memory_order_relaxed));
  CheckDecompressedSize(static_cast<int64_t>(out.size()), "GZIP");
  return out;
}
