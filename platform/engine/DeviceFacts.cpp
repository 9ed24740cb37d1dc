/*
 * Reads the machine's facts through uname and sysconf, and gives the install an id that outlasts
 * the run when a data folder exists.
 */
#include "platform/engine/DeviceFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr const char* kDeviceIdFile = "device_id";

// isxdigit also accepts A-F, so upper case is ruled out apart.
bool IsDeviceId(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

}  // namespace

void FillDeviceFacts(Application& application) {
  utsname name{};
  if (uname(&name) == 0) application.operatingSystem = std::string(name.sysname) + " " + name.release;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf answers -1 on failure, and the field then keeps its value. The product is formed in 64
  // bits: 2,097,152 pages of 4096 bytes give 8192.
  if (pages > 0 && pageSize > 0)
    application.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string LoadOrMakeDeviceId(const std::filesystem::path& dataDir, uint64_t seed) {
  const std::filesystem::path file = dataDir.empty() ? std::filesystem::path() : dataDir / kDeviceIdFile;
  if (!file.empty()) {
    std::ifstream in(file);
    std::string stored;
    if (in && std::getline(in, stored) && IsDeviceId(stored)) return stored;
  }
  std::mt19937_64 draw(seed);
  // Two draws of 16 zero-padded digits plus the terminating NUL.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(draw()),
                static_cast<unsigned long long>(draw()));
  if (!file.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream out(file, std::ios::trunc);
    out << text << '\n';
    // An error from create_directories is not looked at: a missing folder makes the open fail, and
    // the stream shows that here too.
    if (!out) Log::Warning("The device id could not be written to " + file.string() + "; it lasts for this run only");
  }
  return text;
}

}  // namespace engine
