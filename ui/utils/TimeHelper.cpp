#include "ui/utils/TimeHelper.h"

#include <cmath>

namespace TimeHelper {

bool IsSecondChanged(float oldValue, float newValue) { return std::floor(oldValue) != std::floor(newValue); }

bool IsSecondChanged(double oldValue, double newValue) {
  return std::fabs(std::floor(newValue) - std::floor(oldValue)) >= 1;
}

}  // namespace TimeHelper
