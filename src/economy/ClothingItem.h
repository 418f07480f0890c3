#pragma once
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// The categories a clothing shop serves. Only suits have items.
enum class clothType : std::int32_t { shirts = 0, pants = 1, shoes = 2, Suit = 3 };

// One item of clothing, as the scene lists it. The settings store keeps under its Name 0 (not bought),
// 1 (bought) or 2 (worn).
struct ClothingItem {
    std::string Name;
    engine::Handle<engine::GameObject> Item;  // its model on the character: shown while on show or worn
    int Price = 0;
    bool isweared = false;  // Next offers neither button for it

    static constexpr int notBought = 0;
    static constexpr int bought = 1;
    static constexpr int worn = 2;
};

void describeClothing();
