#include "platform/core/Registration.h"

namespace engine {

namespace {
std::vector<void (*)()>& describers() {
    static std::vector<void (*)()> list;
    return list;
}
std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> list;
    return list;
}
}  // namespace

bool Registration::addDescriber(void (*fn)()) {
    describers().push_back(fn);
    return true;
}

bool Registration::addStaticReset(void (*fn)()) {
    resets().push_back(fn);
    return true;
}

void Registration::describeAll() {
    static bool done = false;
    if (done) return;
    done = true;
    for (auto fn : describers()) fn();
}

void Registration::resetStatics() {
    for (auto fn : resets()) fn();
}

}  // namespace engine
