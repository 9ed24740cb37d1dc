#pragma once

#include <cstdint>
#include <span>

#include "framework/utils/compression/CompressionUtils.h"

// Inflates the first GZIP member of `data` into a buffer that grows with the
// output, stopping once it holds `limit` + 1 bytes: a result longer than
// `limit` means the member is longer. Corrupt or truncated data throws
// CompressionError.
ByteArray InflateGzipMember(std::span<const uint8_t> data, int64_t limit);
