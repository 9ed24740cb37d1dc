/*
 * Replaces a file by way of a temporary neighbour, and reads a file back whole as raw bytes.
 */
#include "platform/cloud/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace cloud {

bool WritePrivateFile(const std::filesystem::path& file, const std::string& text) {
  const std::string temporary = file.string() + ".tmp";
  // The mode given to open counts only for a new file, so fchmod also restricts a leftover
  // temporary one.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  size_t written = 0;
  // One write may take only part of the text, so the loop goes on from where it stopped.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The old file is replaced only after every byte is written and close succeeds.
  return ::close(fd) == 0 && std::rename(temporary.c_str(), file.c_str()) == 0;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace cloud
