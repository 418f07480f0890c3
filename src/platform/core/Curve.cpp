/*
 * Interpolates linearly between keys sorted by time and holds the end values outside them. The
 * constructor and addKey both keep the order, which the binary searches need.
 */
#include "platform/core/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

bool earlier(const CurveKey& a, const CurveKey& b) { return a.time < b.time; }

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also catches NaN
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above guarantee a key on each side. With keys (0, 10) and (2, 20), time 0.5 gives
    // t 0.25 and value 12.5.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), CurveKey{time, 0.0f}, earlier);
    const auto previous = next - 1;
    const float t = (time - previous->time) / (next->time - previous->time);
    return std::lerp(previous->value, next->value, t);
}

void Curve::addKey(float time, float value) {
    const CurveKey key{time, value};
    // A key goes in after those with the same time.
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, earlier), key);
}

Curve Curve::constant(float value) { return Curve({{0.0f, value}}); }

Curve Curve::linear(float time0, float value0, float time1, float value1) {
    return Curve({{time0, value0}, {time1, value1}});
}

}  // namespace engine
