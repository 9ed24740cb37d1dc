#pragma once

#include <cstdint>
#include <string_view>

// The one hash of texts that seeds and ids are made from: 32-bit FNV-1a over
// the text's bytes. Unlike std::hash it is the same on every build and
// platform, so a seed drawn from a text repeats across runs and saves.
namespace TextHash {

constexpr uint32_t Fnv1a(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

// The hash as a signed seed for the random generators, bit for bit.
constexpr int32_t Seed(std::string_view text) { return static_cast<int32_t>(Fnv1a(text)); }

}  // namespace TextHash
