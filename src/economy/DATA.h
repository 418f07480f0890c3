#pragma once
#include <string>
#include <vector>

// The record kept in the save file.
struct DATA {
    // Vehicle names, in the order they were added.
    std::vector<std::string> unlockedVehicles;

    friend bool operator==(const DATA&, const DATA&) = default;
};
