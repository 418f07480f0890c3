/*
 * Holds the lists of description and reset functions that modules register, and runs them in
 * registration order. Descriptions run once, tracked by a count that only grows, while resets run
 * on each call.
 */
#include "platform/core/Registration.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

namespace {
std::vector<void (*)()>& describers() {
    static std::vector<void (*)()> list;
    return list;
}
std::size_t& describedCount() {
    static std::size_t count = 0;
    return count;
}
struct StaticReset {
    void (*fn)();
    bool keptOnRelaunch;
};
std::vector<StaticReset>& resets() {
    static std::vector<StaticReset> list;
    return list;
}
void addOnce(std::vector<void (*)()>& list, void (*fn)()) {
    if (std::find(list.begin(), list.end(), fn) == list.end()) list.push_back(fn);
}
}  // namespace

void Registration::addDescriber(void (*fn)()) { addOnce(describers(), fn); }

void Registration::addStaticReset(void (*fn)(), bool keptOnRelaunch) {
    auto& list = resets();
    // A function registered twice keeps the keptOnRelaunch value of its first registration.
    if (std::none_of(list.begin(), list.end(), [&](const StaticReset& r) { return r.fn == fn; }))
        list.push_back({fn, keptOnRelaunch});
}

void Registration::addStaticInstall(void (*fn)()) {
    fn();
    // Registered with keptOnRelaunch false, so a relaunch runs the install again too.
    addStaticReset(fn);
}

void Registration::describeAll() {
    // Read by index, because a description that registers another may reallocate the list. The
    // count moves on before the call, so one that throws is not run again.
    auto& list = describers();
    // A description may register more (a module listing another); the loop takes those in too.
    while (describedCount() < list.size()) list[describedCount()++]();
}

void Registration::resetStatics() {
    for (const StaticReset& r : resets()) r.fn();
}

void Registration::resetForRelaunch() {
    for (const StaticReset& r : resets())
        if (!r.keptOnRelaunch) r.fn();
}

}  // namespace engine
