/*
 * Curves are built from code or JSON and evaluated one segment at a time. Evaluate first brings
 * the time into the range of the keys, by holding an end value or looping, and EvaluateInside then
 * finds the two keys around it by binary search and interpolates. That search needs the keys in
 * time order, which the constructor, FromJson and AddKey each maintain.
 */
#include "platform/engine/Curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/JsonNumbers.h"

namespace engine {

namespace {

bool KeyBefore(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Returns 0 for a missing field, so `present` is what tells it apart from a written 0.
float Number(const nlohmann::json& key, const char* field, size_t index, bool& present) {
  auto it = key.find(field);
  present = it != key.end();
  if (!present) return 0;
  if (!it->is_number())
    throw std::invalid_argument("key " + std::to_string(index) + ": \"" + field + "\" must be a number");
  return FloatOf(*it, "key " + std::to_string(index) + ": \"" + field + "\"");
}

}  // namespace

// Leaves `out` untouched when the text is unknown.
bool ParseCurveWrapMode(std::string_view text, CurveWrapMode& out) {
  if (text == "clamp") {
    out = CurveWrapMode::Clamp;
  } else if (text == "loop") {
    out = CurveWrapMode::Loop;
  } else {
    return false;
  }
  return true;
}

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), KeyBefore);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float dt = endTime - startTime;
  // Equal times give slope 0 instead of a division by zero. Linear segments ignore the tangents,
  // but a smooth key placed before one of these keys still uses its in-tangent.
  const float slope = dt != 0 ? (endValue - startValue) / dt : 0.0f;
  return Curve({{startTime, startValue, slope, slope, KeyInterpolation::Linear},
                {endTime, endValue, slope, slope, KeyInterpolation::Linear}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  return Curve(
      {{startTime, startValue, 0, 0, KeyInterpolation::Smooth}, {endTime, endValue, 0, 0, KeyInterpolation::Smooth}});
}

Curve Curve::FromJson(const nlohmann::json& json) {
  const nlohmann::json* keys = &json;
  Curve curve;
  // A bare array skips this block and keeps the default clamp at both ends.
  if (json.is_object()) {
    auto it = json.find("keys");
    if (it == json.end()) throw std::invalid_argument("a curve needs \"keys\"");
    keys = &*it;
    for (const char* field : {"preWrap", "postWrap"}) {
      auto w = json.find(field);
      if (w == json.end()) continue;
      CurveWrapMode mode;
      if (!w->is_string() || !ParseCurveWrapMode(w->get<std::string>(), mode))
        throw std::invalid_argument(std::string("\"") + field + "\" must be \"clamp\" or \"loop\"");
      (std::string_view(field) == "preWrap" ? curve.preWrap_ : curve.postWrap_) = mode;
    }
  }
  if (!keys->is_array()) throw std::invalid_argument("a curve's keys must be an array");

  // Keys without tangents get them once every key is in time order.
  std::vector<std::pair<Keyframe, bool>> parsed;
  // Errors name a key by its place in the input, which is why checking happens before sorting.
  for (size_t i = 0; i < keys->size(); ++i) {
    const nlohmann::json& k = (*keys)[i];
    if (!k.is_object()) throw std::invalid_argument("key " + std::to_string(i) + " must be an object");
    Keyframe key;
    bool hasTime = false, hasValue = false, hasIn = false, hasOut = false;
    key.time = Number(k, "time", i, hasTime);
    key.value = Number(k, "value", i, hasValue);
    key.inTangent = Number(k, "in", i, hasIn);
    key.outTangent = Number(k, "out", i, hasOut);
    if (!hasTime || !hasValue)
      throw std::invalid_argument("key " + std::to_string(i) + " needs \"time\" and \"value\"");
    if (auto mode = k.find("mode"); mode != k.end()) {
      const std::string text = mode->is_string() ? mode->get<std::string>() : std::string();
      if (text == "linear")
        key.interpolation = KeyInterpolation::Linear;
      else if (text == "smooth")
        key.interpolation = KeyInterpolation::Smooth;
      else
        throw std::invalid_argument("key " + std::to_string(i) + ": \"mode\" must be \"linear\" or \"smooth\"");
    }
    // One given tangent serves both sides, and the key then counts as explicit and is passed over
    // by the automatic slopes below.
    if (hasIn && !hasOut) key.outTangent = key.inTangent;
    if (hasOut && !hasIn) key.inTangent = key.outTangent;
    parsed.emplace_back(key, hasIn || hasOut);
  }
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const auto& a, const auto& b) { return a.first.time < b.first.time; });
  for (size_t i = 0; i < parsed.size(); ++i) {
    if (parsed[i].second) continue;
    // Interior keys take the slope between their neighbours; end keys stay
    // flat, so two smooth keys ease in and out.
    float slope = 0;
    if (i > 0 && i + 1 < parsed.size()) {
      const Keyframe& a = parsed[i - 1].first;
      const Keyframe& b = parsed[i + 1].first;
      // For keys (0, 0), (1, 5) and (2, 4) the middle slope is (4 - 0) / (2 - 0) = 2; its own
      // value plays no part. Neighbours at the same time leave the slope at 0.
      if (b.time > a.time) slope = (b.value - a.value) / (b.time - a.time);
    }
    parsed[i].first.inTangent = parsed[i].first.outTangent = slope;
  }
  for (auto& [key, explicitTangents] : parsed) curve.keys_.push_back(key);
  return curve;
}

void Curve::AddKey(const Keyframe& key) {
  // Inserts after keys of the same time, so at exactly that time the newest key's value is
  // returned.
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, KeyBefore), key);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_.front().value;
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float span = last - first;
  auto wrap = [&](float t) {
    // fmod keeps the sign of its first argument, so times before the first key need one span
    // added. With keys from 1 to 3, time 0.5 gives -0.5, then 1.5, and lands on 2.5.
    float u = std::fmod(t - first, span);
    if (u < 0) u += span;
    return first + u;
  };
  if (time < first) {
    // A span of 0 can't be looped, as fmod would have a zero divisor, so the end value is held. A
    // time exactly on the last key is not wrapped and gives that key's value.
    if (preWrap_ != CurveWrapMode::Loop || span <= 0) return keys_.front().value;
    time = wrap(time);
  } else if (time > last) {
    if (postWrap_ != CurveWrapMode::Loop || span <= 0) return keys_.back().value;
    time = wrap(time);
  }
  return EvaluateInside(time);
}

float Curve::EvaluateInside(float time) const {
  // Finds the first key strictly later than the time, so the key before it starts the segment. At
  // the last key's time there is none, and the last value is returned.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (hi == keys_.begin()) return keys_.front().value;
  if (hi == keys_.end()) return keys_.back().value;
  const Keyframe& k0 = *(hi - 1);
  const Keyframe& k1 = *hi;
  const float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  const float u = (time - k0.time) / dt;
  // The earlier key's mode alone decides the shape of the segment.
  if (k0.interpolation == KeyInterpolation::Linear) return k0.value + (k1.value - k0.value) * u;
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1;
  const float h10 = u3 - 2 * u2 + u;
  const float h01 = -2 * u3 + 3 * u2;
  const float h11 = u3 - u2;
  // Tangents are slopes per unit of time while u runs from 0 to 1, hence the factor dt. With flat
  // tangents and values 0 to 1, u = 0.25 gives h01 = 0.15625, below the 0.25 of a straight line.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
