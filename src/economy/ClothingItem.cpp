/*
 * Describes the clothing category and item types for the scene in one function, which the
 * components that hold them call from their own descriptions.
 */
#include "economy/ClothingItem.h"

#include "platform/scene/Describe.h"

void describeClothing() {
    engine::describe<clothType>("clothType")
        .VALUE(clothType, shirts)
        .VALUE(clothType, pants)
        .VALUE(clothType, shoes)
        .VALUE(clothType, Suit);
    engine::describe<ClothingItem>("ClothingItem")
        .FIELD(ClothingItem, Name)
        .FIELD(ClothingItem, Item)
        .FIELD(ClothingItem, Price)
        .FIELD(ClothingItem, isweared);
}
