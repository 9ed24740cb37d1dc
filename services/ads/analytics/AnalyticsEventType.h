#pragma once

#include <cstdint>

// Which destinations an analytics event is for; adapters accept a mask.
enum class AnalyticsEventType : int32_t {
  None = 0,
  Basic = 1,
  Standard = 2,
  Critical = 4,
  Framework = 8,
  Ad = 16,
};

constexpr AnalyticsEventType operator|(AnalyticsEventType a, AnalyticsEventType b) {
  return static_cast<AnalyticsEventType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr AnalyticsEventType operator&(AnalyticsEventType a, AnalyticsEventType b) {
  return static_cast<AnalyticsEventType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// True when every flag of `type` is in `mask` (and `type` has one).
constexpr bool Covers(AnalyticsEventType mask, AnalyticsEventType type) {
  return type != AnalyticsEventType::None && (mask & type) == type;
}
