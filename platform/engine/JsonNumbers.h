#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

// A JSON number as a float; throws std::invalid_argument naming `what` when
// it lies beyond a float's range, since converting such a double is
// undefined rather than infinity.
inline float FloatOf(const nlohmann::json& number, const std::string& what) {
  const double value = number.get<double>();
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    throw std::invalid_argument(what + " is out of range");
  return static_cast<float>(value);
}

}  // namespace engine
