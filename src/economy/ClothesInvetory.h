#pragma once
#include <string>
#include <vector>

#include "economy/ClothingItem.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// Makes a second character model wear the suit the wardrobe says is worn, each time the model is shown.
class ClothesInvetory : public engine::Component {
public:
    static engine::Handle<ClothesInvetory> instance;

    std::vector<ClothingItem> Suits;  // the wardrobe's suit names with this model's own items
    std::string currentSuit;          // not used

    void onEnable();
};
