/*
 * Compares each suit's name with the wardrobe's SelectedSuitName whenever the component is
 * enabled, shows the match and hides the rest.
 */
#include "economy/ClothesInvetory.h"

#include "economy/CharacterCustomizations.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

engine::Handle<ClothesInvetory> ClothesInvetory::instance;

void ClothesInvetory::onEnable() {
    if (!instance) instance = this;
    // Without a wardrobe no suit counts as worn and all are hidden, as they are when no name
    // matches.
    const CharacterCustomizations* wardrobe = CharacterCustomizations::instance.get();
    for (const ClothingItem& suit : Suits) {
        const bool wears = wardrobe && suit.Name == wardrobe->SelectedSuitName;
        if (wears) engine::Log::info(suit.Name);
        engine::setShown(suit.Item, wears);
    }
}

DESCRIBE_COMPONENT(ClothesInvetory) {
    describeClothing();
    engine::describe<ClothesInvetory>("ClothesInvetory")
        .FIELD(ClothesInvetory, Suits)
        .FIELD(ClothesInvetory, currentSuit);
}

RESET_STATICS(ClothesInvetory) { ClothesInvetory::instance.reset(); }
