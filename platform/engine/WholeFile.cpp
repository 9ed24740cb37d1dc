/*
 * Reads and writes whole files, with both writers filling a temporary file beside the target and
 * renaming it over the target only once every byte was accepted. The readers share one loop that
 * gives either the complete contents or an empty string.
 */
#include "platform/engine/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace engine {

bool WriteFileWhole(const std::filesystem::path& file, std::string_view text, std::string& error) {
  std::filesystem::path temporary = file;
  // The same folder means the same file system, which a rename needs in order to replace the
  // target in one step.
  temporary += ".tmp";
  {
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushed before the test, since a write error may show only when the buffer goes out. The
    // block's end closes the stream before the rename.
    stream.flush();
    if (!stream) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(temporary, file, code);
  if (code) {
    error = "cannot replace " + file.string() + ": " + code.message();
    return false;
  }
  return true;
}

bool WritePrivateFile(const std::filesystem::path& file, const std::string& text) {
  const std::string temporary = file.string() + ".tmp";
  // The mode counts only when the file is created, so the fchmod below narrows a leftover
  // temporary file too.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  size_t written = 0;
  // A write may accept only part of the data, so the loop goes on from the first byte not yet
  // written.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return ::close(fd) == 0 && std::rename(temporary.c_str(), file.c_str()) == 0;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::string text;
  ReadFileText(file, text);
  return text;
}

bool ReadFileText(const std::filesystem::path& file, std::string& text) {
  text.clear();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Room for the size the file gives, then reads to its end, since a file
  // may grow while it is read.
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
  char chunk[65536];
  ssize_t n;
  // The quit signal is caught without restarting calls, so a read it
  // interrupts is tried again.
  while ((n = ::read(fd, chunk, sizeof chunk)) != 0) {
    if (n > 0)
      text.append(chunk, static_cast<size_t>(n));
    else if (errno != EINTR)
      break;
  }
  ::close(fd);
  // Zero means the end of the file; an error leaves -1, and the part already read is dropped.
  if (n == 0) return true;
  text.clear();
  return false;
}

}  // namespace engine
