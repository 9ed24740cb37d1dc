/*
 * Converts between a flat list of numbers and an engine curve.
 */
#include "ui/utils/CurvePairs.h"

#include <utility>

engine::Curve CurveFromPairs(const std::vector<float>& pairs) {
  std::vector<engine::Keyframe> keys;
  // The bound i + 1 leaves out an unpaired last number: five floats give two keys.
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    engine::Keyframe key;
    key.time = pairs[i];
    key.value = pairs[i + 1];
    key.interpolation = engine::KeyInterpolation::Linear;
    keys.push_back(key);
  }
  return engine::Curve(std::move(keys));
}

// Interpolation is not written, so a round trip makes every key linear.
std::vector<float> PairsOf(const engine::Curve& curve) {
  std::vector<float> pairs;
  for (const engine::Keyframe& key : curve.keys()) {
    pairs.push_back(key.time);
    pairs.push_back(key.value);
  }
  return pairs;
}
