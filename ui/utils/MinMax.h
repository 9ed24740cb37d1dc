#pragma once

// A float range. A struct, as the entity schemas declare it.
struct MinMax {
  float min = 0;
  float max = 0;

  // Below `min` gives `min`, else above `max` gives `max`.
  float Clamp(float value) const;
  // Between both ends, both included, from the engine's shared generator.
  float GetRandom() const;
};
