#pragma once
#include <string>
#include <vector>

#include "economy/ClothingItem.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// The wardrobe of the play scene: the suits on sale, the one on show while the shop panel is open, and the
// one the character wears. The shop panel's buttons call Next, Previous, the category buttons, BuyClick
// (buy the suit on show) and SelectClick (wear it). The worn suit's index is kept as "CurrentSuit".
class CharacterCustomizations : public engine::Component {
public:
    static engine::Handle<CharacterCustomizations> instance;

    std::vector<ClothingItem> Suits;
    int CounterSuit = 0;   // index of the suit on show
    int SelectedSuit = 0;  // index of the worn suit
    std::string SelectedSuitName;
    int selectedShirt = 0, selectedPant = 0, selectedShoes = 0;                // not used
    bool Inshirts = false, InPants = false, InShoes = false, InSuits = false;  // the category the open shop serves
    engine::Handle<engine::GameObject> Buy;
    engine::Handle<engine::GameObject> Select;

    void awake();
    void start();

    void Next();
    void Previous();
    void Suit();
    void Shirt();
    void Pant();
    void Shoe();
    // Wears the suit on show when it is bought. The suit worn before goes back to bought, so it can be
    // chosen again.
    void SelectClick();
    // Buys the suit on show when it is not bought and the balance covers it; the balance and the suit's
    // new state are stored together or not at all.
    void BuyClick();
    void SaveClothes();
    // Shows the worn suit on the character and its name and price on the panel.
    void Refresh();
    // Shows the item at `index` of the list and hides all others.
    static void DeactivateOthers(const std::vector<ClothingItem>& list, int index);

    static int storedState(const ClothingItem& item);

private:
    // The other categories have no items.
    std::vector<ClothingItem> Shirts, Pants, Shoes;
    int CounterShirt = 0, PantCounter = 0, ShoesCounter = 0;

    void showOnPanel(const ClothingItem& item, bool withCurrency);
    static void showWornOf(const std::vector<ClothingItem>& list, int& counter);
};
