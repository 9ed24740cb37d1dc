#pragma once

#include <cstdint>
#include <span>

namespace engine {

// The operating system's random source: for secrets (nonces) and for seeding
// generators when a run has no set seed. Game draws never read it directly;
// they use the engine's generators. Throws std::runtime_error when the source
// fails.
void FillFromOsEntropy(std::span<std::uint8_t> out);
std::uint64_t OsEntropy64();

// A well-mixed 64-bit value from `x`, so seeds derived from one run seed
// give unrelated sequences.
constexpr std::uint64_t MixSeed(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace engine
