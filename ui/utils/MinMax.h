#pragma once

// A float range.
class MinMax {
 public:
  float min = 0;
  float max = 0;

  // Below `min` gives `min`, else above `max` gives `max`.
  float Clamp(float value) const;
  // Between both ends, both included, from the engine's shared generator.
  float GetRandom() const;
};
