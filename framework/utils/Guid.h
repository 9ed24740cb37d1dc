#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A random version-4 GUID in its 36-character text form (8-4-4-4-12 lower-case
// hex digits). Drawn from the engine's GUID generator, which no game draw
// shares: a run with a set seed makes the same ids, any other run new ones
// from the OS's random source.
std::string NewGuid();

// The next GUID of the same stream in a fixed buffer, for a caller that
// copies it into room of its own (a pooled component's string), so making
// an id allocates nothing.
struct GuidText {
  static constexpr std::size_t kLength = 36;
  char chars[kLength];
  std::string_view view() const noexcept { return {chars, kLength}; }
  operator std::string_view() const noexcept { return view(); }  // NOLINT: a text wherever a view is taken
};
GuidText NewGuidText();

// The MD5 digest of the text, read as a GUID in its usual byte layout (the
// first three groups little-endian). Throws std::runtime_error when MD5 is
// not available.
std::string GuidFromMd5(const std::string& text);

// With a set run seed, the GUID stream restarts from that seed mixed with
// `from` (what the run goes on from, such as the saved state), so a run over
// another seeded run's data draws ids of its own; without one, nothing
// changes. Main thread only.
void ContinueGuids(uint64_t from);
