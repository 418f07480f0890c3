#pragma once
#include <cstddef>
#include <string>

// The mission HUD's progress label, written by the objectives: "<prefix><done>/<total>".
class ObjectiveLabels {
public:
    static void showProgress(const std::string& prefix, int done, std::size_t total);
};
