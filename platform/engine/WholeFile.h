#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `text` to "<file>.tmp" and renames it over `file`, so a crash leaves
// the old file or the new one, never half of one. False, with the reason in
// `error`, when either step fails (the old file then stays).
bool WriteFileWhole(const std::filesystem::path& file, std::string_view text, std::string& error);

// The same for a file only its owner may read (0600 from its creation), as
// sessions and server state are; false when it could not.
bool WritePrivateFile(const std::filesystem::path& file, const std::string& text);
// The file's bytes; empty when it is missing or does not read.
std::string ReadWholeFile(const std::filesystem::path& file);
// The file's bytes into `text`; false (and `text` empty) when it cannot be
// opened or a read fails, as a folder's name does.
bool ReadFileText(const std::filesystem::path& file, std::string& text);

}  // namespace engine
