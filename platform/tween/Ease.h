#pragma once

#include <cstdint>
#include <string_view>

namespace tween {

// The standard eases: each maps normalised time 0..1 to progress, exactly 0
// at 0 and exactly 1 at 1; back and elastic overshoot in between.
enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};
inline constexpr int kEaseCount = 31;

// What a tween that names no ease uses.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// The parameters of the families that take them. A period of 0 takes the
// family's own (0.3, or 0.45 for in-out); an amplitude below 1 counts as 1.
struct EaseParams {
  float overshoot = kDefaultOvershoot;  // back
  float amplitude = 1;                  // elastic
  float period = 0;                     // elastic
};

float Evaluate(Ease ease, float t);
float Evaluate(Ease ease, float t, const EaseParams& params);

// "OutQuad" and so on; Parse is false for a name that is none of them.
const char* ToString(Ease ease);
bool ParseEase(std::string_view name, Ease& out);

}  // namespace tween
