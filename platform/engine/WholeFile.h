#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `text` to "<file>.tmp" and renames it over `file`, so a crash leaves
// the old file or the new one, never half of one. False, with the reason in
// `error`, when either step fails (the old file then stays).
bool WriteFileWhole(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace engine
