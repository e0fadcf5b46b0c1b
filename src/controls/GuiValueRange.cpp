/*
 * Checks and clamps numbers, writing through the reference arguments only once the input is
 * accepted.
 */
#include "GuiValueRange.h"

#include <algorithm>
#include <cmath>

bool GuiApplyRange(double minValue, double maxValue, double& lo, double& hi, double& value) {
    // -1e308 to 1e308 is rejected: both ends are finite, but their distance overflows to infinity.
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || !std::isfinite(maxValue - minValue)) return false;
    if (minValue >= maxValue) maxValue = minValue + 1;
    lo = minValue;
    hi = maxValue;
    value = std::clamp(value, lo, hi);
    return true;
}

bool GuiApplyValue(double v, double lo, double hi, double& value) {
    if (std::isnan(v)) return false;
    v = std::clamp(v, lo, hi);
    if (v == value) return false;
    value = v;
    return true;
}
