/*
 * Packs a byte block into an in-memory zip archive with a single deflated entry, and unpacks such
 * an archive again. Both directions hold the libzip handles in owning pointers, so a throw at any
 * step releases them, and both report failures as CompressionError. Ownership moves into libzip at
 * certain calls, and each release() marks a point where the owning pointer must let go. Packing
 * closes the archive first and then reads the result from the buffer source; unpacking checks the
 * stated size before it reads the entry.
 */
#include <zip.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/utils/compression/CompressionError.h"
#include "framework/utils/compression/CompressionUtils.h"

namespace {

// Writer and reader share this name: change it and existing containers fail the lookup in
// DecompressWithZip.
constexpr const char* kEntryName = "data";
constexpr zip_uint32_t kDeflateLevel = 6;
constexpr size_t kReadChunk = 64 * 1024;

std::string ErrorText(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text != nullptr ? text : "unknown error";
}

// Not copyable, because two copies would both finalize the same error state.
struct ZipError {
  zip_error_t error;
  ZipError() { zip_error_init(&error); }
  ~ZipError() { zip_error_fini(&error); }
  ZipError(const ZipError&) = delete;
  ZipError& operator=(const ZipError&) = delete;
};

// Discarding drops the archive without writing pending changes, which is what an error path needs.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Source = std::unique_ptr<zip_source_t, SourceFreer>;
using File = std::unique_ptr<zip_file_t, FileCloser>;

// The text is copied into the exception before unwinding discards the archive that holds the
// error.
[[noreturn]] void Fail(const std::string& what, zip_t* archive) {
  throw CompressionError(what + ": " + ErrorText(zip_get_error(archive)));
}

}  // namespace

ByteArray CompressionUtils::CompressWithZip(std::span<const uint8_t> data) {
  ZipError error;
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error.error));
  if (!buffer) throw CompressionError("Failed to create the zip archive: " + ErrorText(&error.error));
  // ZIP_TRUNCATE starts an empty archive whatever the source holds. Only a successful open takes
  // over the source reference, so on failure `buffer` still frees it.
  Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error.error));
  if (!archive) throw CompressionError("Failed to create the zip archive: " + ErrorText(&error.error));
  // The archive now holds our reference and drops it on close; a second one
  // keeps the written bytes readable after that.
  zip_source_keep(buffer.get());

  // The bytes are not copied here; libzip reads them during zip_close, so `data` must stay valid
  // until then.
  zip_source_t* entry = zip_source_buffer(archive.get(), data.data(), data.size(), 0);
  if (entry == nullptr) Fail("Failed to add the data entry to the zip archive", archive.get());
  const zip_int64_t index = zip_file_add(archive.get(), kEntryName, entry, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // zip_file_add takes the entry source only when it succeeds, so a failed call leaves it to be
    // freed here.
    zip_source_free(entry);
    Fail("Failed to add the data entry to the zip archive", archive.get());
  }
  // libzip's own default is level 9; the container is written at zlib's 6.
  if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel) != 0)
    Fail("Failed to set the zip entry's compression", archive.get());
  // Compression and writing happen in this call. A failed close leaves the archive open, so the
  // deleter still has to discard it; a successful one frees it, hence the release() that follows.
  if (zip_close(archive.get()) != 0) Fail("Failed to write the zip archive", archive.get());
  archive.release();  // closed

  if (zip_source_open(buffer.get()) != 0)
    throw CompressionError("Failed to read the zip archive back: " + ErrorText(zip_source_error(buffer.get())));
  zip_source_seek(buffer.get(), 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer.get());
  zip_source_seek(buffer.get(), 0, SEEK_SET);
  // A failed tell gives a negative size; it becomes an empty buffer here instead of a huge
  // unsigned length, and is reported after the source is closed.
  ByteArray out(size > 0 ? static_cast<size_t>(size) : 0);
  const zip_int64_t read = out.empty() ? 0 : zip_source_read(buffer.get(), out.data(), out.size());
  zip_source_close(buffer.get());
  if (size < 0 || read != size)
    throw CompressionError("Failed to read the zip archive back: " + ErrorText(zip_source_error(buffer.get())));
  return out;
}

ByteArray CompressionUtils::DecompressWithZip(std::span<const uint8_t> data) {
  ZipError error;
  // The source refers to the caller's bytes without copying them.
  Source buffer(zip_source_buffer_create(data.data(), data.size(), 0, &error.error));
  if (!buffer) throw CompressionError("Failed to open the zip archive: " + ErrorText(&error.error));
  Archive archive(zip_open_from_source(buffer.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error.error));
  if (!archive) throw CompressionError("Failed to open the zip archive: " + ErrorText(&error.error));
  // The archive now owns the source.
  buffer.release();

  const zip_int64_t index = zip_name_locate(archive.get(), kEntryName, 0);
  if (index < 0) throw CompressionError("Failed to find the data entry in the zip archive.");

  zip_stat_t stat;
  zip_stat_init(&stat);
  // Success alone does not promise a size: the valid mask tells which fields were filled in.
  if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    Fail("Failed to read the zip data entry's size", archive.get());
  // The stated size is unsigned; above INT64_MAX the cast below would turn it negative, so the
  // check gets the largest signed value first.
  if (stat.size > static_cast<zip_uint64_t>(INT64_MAX)) CheckDecompressedSize(INT64_MAX, "Zip");
  CheckDecompressedSize(static_cast<int64_t>(stat.size), "Zip");

  // Declared after the archive, so it is closed before the archive is discarded.
  File file(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
  if (!file) Fail("Failed to open the zip data entry", archive.get());
  // The stated size only bounds the reading: the buffer grows with what the
  // entry really holds, so a header cannot reserve memory it has no data for.
  const size_t size = static_cast<size_t>(stat.size);
  ByteArray out;
  while (out.size() < size) {
    const size_t filled = out.size();
    // Each step asks for at least one chunk, or as much as is already held. With full reads,
    // 200000 bytes arrive as 65536, 65536 and the remaining 68928.
    const size_t room = std::min(size - filled, std::max(filled, kReadChunk));
    out.reserve(filled + room);  // exactly: the last step must not overshoot
    out.resize(filled + room);
    const zip_int64_t n = zip_fread(file.get(), out.data() + filled, room);
    if (n < 0)
      throw CompressionError("Failed to read the zip data entry: " + ErrorText(zip_file_get_error(file.get())));
    if (n == 0)
      throw CompressionError("The zip data entry is shorter than its stated size of " + std::to_string(stat.size) +
                             " bytes.");
    // A read may return fewer bytes than asked for, so the unused tail is cut and the next turn
    // continues from there.
    out.resize(filled + static_cast<size_t>(n));
  }
  // Reading to the end lets the reader check the entry's CRC.
  uint8_t extra = 0;
  // An entry of stated size 0 skips the loop but still gets this read.
  const zip_int64_t more = zip_fread(file.get(), &extra, 1);
  if (more < 0)
    throw CompressionError("Failed to read the zip data entry: " + ErrorText(zip_file_get_error(file.get())));
  if (more > 0)
    throw CompressionError("The zip data entry is longer than its stated size of " + std::to_string(stat.size) +
                           " bytes.");
  return out;
}
