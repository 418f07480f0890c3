/*
 * Clamps new values to the range, whichever way round its ends are given.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::clamped(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    return std::clamp(v, lo, hi);
}

void Slider::setValue(float v) {
    // NaN passes through std::clamp and never equals the stored value, so it would be stored and
    // announced every time.
    if (std::isnan(v)) return;
    const float next = clamped(v);
    if (next == value) return;
    value = next;
    onValueChanged.invoke(value);
}

void Slider::setValueWithoutNotify(float v) {
    if (!std::isnan(v)) value = clamped(v);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    // Reversed ends work too: min 10, max 0, value 4 gives -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

}  // namespace engine
