/*
 * Probes candidate names until neither the name nor any companion form of it exists, then renames
 * the file first and its companions after it, so that the moved set shares one new stem.
 */
#include "platform/engine/KeepAside.h"

#include <string>

namespace engine {

namespace {

std::filesystem::path With(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path out = path;
  // Appends to the path's text without a separator; operator/ would name a child instead.
  out += suffix;
  return out;
}

}  // namespace

std::filesystem::path KeepAside(const std::filesystem::path& file, std::initializer_list<const char*> companionSuffixes,
                                std::error_code& error) {
  error.clear();
  // A name is free only when no companion of an earlier copy holds it either.
  auto taken = [&](const std::filesystem::path& target) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link also counts as taken.
    if (std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found) return true;
    for (const char* suffix : companionSuffixes)
      if (std::filesystem::symlink_status(With(target, suffix), ec).type() != std::filesystem::file_type::not_found)
        return true;
    return false;
  };
  std::filesystem::path target = With(file, ".corrupt");
  for (int n = 1; taken(target); ++n) target = With(file, ".corrupt" + std::to_string(n));
  std::filesystem::rename(file, target, error);
  if (error) return {};
  for (const char* suffix : companionSuffixes) {
    const std::filesystem::path companion = With(file, suffix);
    std::error_code ec;
    // A companion that does not exist is no error; the others still move.
    if (std::filesystem::symlink_status(companion, ec).type() == std::filesystem::file_type::not_found) continue;
    std::filesystem::rename(companion, With(target, suffix), error);
    if (error) return {};
  }
  return target;
}

}  // namespace engine
