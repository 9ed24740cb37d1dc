/*
 * Bounds values to a range and draws random ones from the engine's generator.
 */
#include "ui/utils/MinMax.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

float MinMax::Clamp(float value) const {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float MinMax::GetRandom() const { return engine::Engine::Current().random().Range(min, max); }
