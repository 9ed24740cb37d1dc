#pragma once

// Time texts and conversions for timer displays.
namespace TimeHelper {

// Whether old and new lie in different whole seconds: floats compare the
// whole numbers below them; doubles need those to differ by at least one.
bool IsSecondChanged(float oldValue, float newValue);
bool IsSecondChanged(double oldValue, double newValue);

}  // namespace TimeHelper
