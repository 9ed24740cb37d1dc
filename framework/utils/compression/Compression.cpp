#include "framework/utils/compression/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "framework/utils/compression/CompressionError.h"

ByteArray Compression::Compress(std::span<const uint8_t> data) { return CompressionUtils::CompressWithGzip(data); }

ByteArray Compression::Decompress(std::span<const uint8_t> data) {
  if (data.size() < 4) throw CompressionError("GZIP data of " + std::to_string(data.size()) + " bytes has no trailer.");
  uint32_t raw = 0;
  for (size_t i = 0; i < 4; ++i) raw |= uint32_t{data[data.size() - 4 + i]} << (8 * i);
  const int64_t length = static_cast<int32_t>(raw);
  CompressionUtils::CheckDecompressedSize(length, "GZIP");

  z_stream stream{};
  int code = inflateInit2(&stream, 15 + 16);
  if (code != Z_OK) throw CompressionError("Failed to start the GZIP decompressor.");
  // One byte of room beyond the trailer's length tells a longer member from
  // one that fits exactly.
  ByteArray out(static_cast<size_t>(length) + 1);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), UINT32_MAX));
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  do {
    code = inflate(&stream, Z_NO_FLUSH);
  } while (code == Z_OK && stream.avail_out != 0);
  const std::string message = stream.msg != nullptr ? stream.msg : "zlib error " + std::to_string(code);
  const size_t produced = out.size() - stream.avail_out;
  inflateEnd(&stream);

  if (code == Z_DATA_ERROR || code == Z_NEED_DICT || code == Z_MEM_ERROR || code == Z_STREAM_ERROR)
    throw CompressionError("GZIP data is corrupt: " + message + ".");
  if (produced > static_cast<size_t>(length))
    throw CompressionError("GZIP member is longer than the " + std::to_string(length) + " bytes its trailer states.");
  if (code != Z_STREAM_END) throw CompressionError("GZIP data is truncated: the member ends before its trailer.");
  if (produced != static_cast<size_t>(length))
    throw CompressionError("GZIP member holds " + std::to_string(produced) + " bytes, not the " +
                           std::to_string(length) + " its trailer states.");
  out.resize(produced);
  return out;
}
