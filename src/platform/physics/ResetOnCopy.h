#pragma once

namespace engine {

// Engine bookkeeping kept inside a component that must not travel with copies of it (registrations,
// forces waiting for the next physics step): a copy starts from a value-initialised T.
template <class T>
class ResetOnCopy {
public:
    T value{};

    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy&) {}
    ResetOnCopy& operator=(const ResetOnCopy&) { return *this; }
};

}  // namespace engine
