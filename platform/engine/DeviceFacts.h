#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/Application.h"

namespace engine {

// The operating system's name and version and the main memory; the rest of
// the device facts stay unknown on this platform.
void FillDeviceFacts(Application& application);

// The install's device id: read from "device_id" in the data folder, or made
// from `seed` (32 lower-case hex digits) and written there. Without a data
// folder it lives only as long as the run. A file that does not hold an id
// is replaced.
std::string LoadOrMakeDeviceId(const std::filesystem::path& dataDir, uint64_t seed);

}  // namespace engine
