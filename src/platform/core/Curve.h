#pragma once

#include <vector>

namespace engine {

struct CurveKey {
    float time;
    float value;
};

// Piecewise linear animation curve. Keys stay sorted by time; keys sharing a
// time keep their insertion order, which makes a step at that time.
// Key times must be finite.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    // Linear between keys, the first or last value outside them, 0 when empty.
    float evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }
    void addKey(float time, float value);

    static Curve constant(float value);
    static Curve linear(float time0, float value0, float time1, float value1);

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
