/*
 * Keeps zoom and widening within limits, so neither can bring the scale to zero.
 */
#include "app/window/MapCamera.h"

#include <algorithm>
#include <cmath>

namespace citygame {

void MapCamera::setZoom(float zoom) { zoom_ = std::clamp(zoom, 0.0625f, 8.f); }

float MapCamera::wideningAt(float altitude) {
    // At 25 m this is 1 + 20 / 40 = 1.5.
    return std::clamp(1 + (altitude - kWideningFrom) / kWideningPerWidth, 1.f, kMostWidening);
}

void MapCamera::zoomBy(int steps) { zoom_ = std::clamp(zoom_ * std::pow(1.25f, float(steps)), 0.125f, 8.f); }

}  // namespace citygame
