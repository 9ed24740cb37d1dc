#pragma once

#include <filesystem>
#include <string>

namespace local_services {

// Writes the owner's-only (0600) file whole through a temporary file beside
// it, so a reader never sees half of it; false when it could not.
bool WritePrivateFile(const std::filesystem::path& file, const std::string& text);
// The file's bytes; empty when it is missing.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace local_services
