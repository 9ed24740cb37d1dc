/*
 * Steps four state words with shifts and xors and maps the raw 32-bit result to floats and ranges.
 */
#include "platform/engine/Random.h"

namespace engine {

void Random::InitState(uint32_t seed) {
  state_.s0 = seed;
  // The added 1 keeps seed 0 from giving an all-zero state, which the generator could never leave.
  state_.s1 = state_.s0 * 1812433253u + 1u;
  state_.s2 = state_.s1 * 1812433253u + 1u;
  state_.s3 = state_.s2 * 1812433253u + 1u;
}

uint32_t Random::NextUInt() {
  uint32_t t = state_.s0 ^ (state_.s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
  return state_.s3;
}

float Random::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

int32_t Random::Range(int32_t lo, int32_t hi) {
  if (lo == hi) return lo;
  // Widened so that extreme bounds cannot overflow. Range(5, 2) has span -3 and yields 5, 4 or 3.
  const int64_t span = static_cast<int64_t>(hi) - lo;
  if (span > 0) return static_cast<int32_t>(lo + static_cast<int64_t>(NextUInt() % static_cast<uint64_t>(span)));
  return static_cast<int32_t>(lo - static_cast<int64_t>(NextUInt() % static_cast<uint64_t>(-span)));
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace engine
