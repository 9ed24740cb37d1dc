/*
 * Draws bytes from the kernel with getrandom and packs them into integers for seeding.
 */
#include "platform/engine/Entropy.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

void FillFromOsEntropy(std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    // May deliver fewer bytes than asked, so each round continues at `done`; a signal's
    // interruption is simply retried.
    const ssize_t got = getrandom(out.data() + done, out.size() - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("The system's random source failed: ") + std::strerror(errno));
    }
    done += static_cast<std::size_t>(got);
  }
}

std::uint64_t OsEntropy64() {
  std::uint8_t bytes[8];
  FillFromOsEntropy(bytes);
  std::uint64_t value = 0;
  // The first byte ends up highest.
  for (std::uint8_t b : bytes) value = (value << 8) | b;
  return value;
}

}  // namespace engine
