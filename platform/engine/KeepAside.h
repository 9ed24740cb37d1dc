#pragma once

#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace engine {

// Moves an unreadable `file` (or a folder in its place) out of the way, to
// the first free name of "<file>.corrupt", "<file>.corrupt1", …, so that an
// earlier copy is never overwritten; each existing companion (the name plus
// a suffix, such as a journal) moves with it. Returns the new name, or an
// empty path with `error` set when the move failed and the file stayed.
std::filesystem::path KeepAside(const std::filesystem::path& file, std::initializer_list<const char*> companionSuffixes,
                                std::error_code& error);

}  // namespace engine
