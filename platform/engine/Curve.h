#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace engine {

// What a curve does before its first key and after its last.
enum class CurveWrapMode : uint8_t {
  Clamp,  // holds the end key's value
  Loop,   // repeats the span between the first and the last key
};

// How the segment that leaves a key is drawn.
enum class KeyInterpolation : uint8_t {
  Linear,  // a straight line to the next key
  Smooth,  // a cubic Hermite segment through this key's out- and the next key's in-tangent
};

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving it
  KeyInterpolation interpolation = KeyInterpolation::Smooth;
};

// A keyed float curve, evaluated at a time in seconds (or at a normalised
// time, as its keys say). Its length is the time of its last key.
class Curve {
 public:
  Curve() = default;
  // Keys are kept in time order.
  explicit Curve(std::vector<Keyframe> keys);

  static Curve Linear(float startTime, float startValue, float endTime, float endValue);
  // Flat tangents at both ends: eases in and out.
  static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

  // Reads {"keys": [...], "preWrap": "clamp"|"loop", "postWrap": ...} or a
  // bare array of keys. A key is {"time", "value", "in", "out", "mode":
  // "smooth"|"linear"}; a smooth key without tangents gets automatic ones.
  // Throws std::invalid_argument saying which key or field is wrong.
  static Curve FromJson(const nlohmann::json& json);

  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // The last key's time; 0 without keys.
  float length() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  CurveWrapMode preWrapMode() const { return preWrap_; }
  CurveWrapMode postWrapMode() const { return postWrap_; }
  void SetWrapMode(CurveWrapMode mode) { preWrap_ = postWrap_ = mode; }
  void SetPreWrapMode(CurveWrapMode mode) { preWrap_ = mode; }
  void SetPostWrapMode(CurveWrapMode mode) { postWrap_ = mode; }

  // 0 without keys; the key's value with one.
  float Evaluate(float time) const;

 private:
  float EvaluateInside(float time) const;

  std::vector<Keyframe> keys_;
  CurveWrapMode preWrap_ = CurveWrapMode::Clamp;
  CurveWrapMode postWrap_ = CurveWrapMode::Clamp;
};

bool ParseCurveWrapMode(std::string_view text, CurveWrapMode& out);

}  // namespace engine
