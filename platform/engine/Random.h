#pragma once

#include <cstdint>

namespace engine {

// The engine's seedable generator (xorshift128). Its whole state can be read
// and set back, so a draw sequence can be replayed.
class Random {
 public:
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const State&) const = default;
  };

  explicit Random(uint32_t seed = 0) { InitState(seed); }

  void InitState(uint32_t seed);
  State GetState() const { return state_; }
  void SetState(const State& state) { state_ = state; }

  uint32_t NextUInt();
  // In [0, 1], both ends included.
  float Value();
  // Ints in [lo, hi); lo when the range is empty; (hi, lo] when hi < lo.
  int32_t Range(int32_t lo, int32_t hi);
  // Floats in [lo, hi].
  float Range(float lo, float hi);

 private:
  State state_;
};

}  // namespace engine
