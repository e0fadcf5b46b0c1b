// The range and value rules the gauge, slider and spin box share.
#pragma once

// Takes [minValue, maxValue] when both ends and their distance are finite (an empty or
// reversed range becomes one unit wide) and clamps value into it. False when rejected.
bool GuiApplyRange(double minValue, double maxValue, double& lo, double& hi, double& value);

// Stores v clamped to [lo, hi]. False when nothing changed (NaN is ignored).
bool GuiApplyValue(double v, double lo, double hi, double& value);
