#pragma once

#include <filesystem>
#include <string>

namespace cloud {

// Writes the whole text beside the file and renames it over, mode 0600, so a
// reader never sees half of it and nobody else reads it.
bool WritePrivateFile(const std::filesystem::path& file, const std::string& text);
// The file's bytes; empty when it does not read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace cloud
