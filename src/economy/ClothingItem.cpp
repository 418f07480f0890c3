#include "economy/ClothingItem.h"

#include "platform/scene/Describe.h"

void describeClothing() {
    engine::describe<clothType>("clothType")
        .value("shirts", clothType::shirts)
        .value("pants", clothType::pants)
        .value("shoes", clothType::shoes)
        .value("Suit", clothType::Suit);
    engine::describe<ClothingItem>("ClothingItem")
        .field("Name", &ClothingItem::Name)
        .field("Item", &ClothingItem::Item)
        .field("Price", &ClothingItem::Price)
        .field("isweared", &ClothingItem::isweared);
}
