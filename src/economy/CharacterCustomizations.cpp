/*
 * Steps the shop through the suits, sells the one on show and puts a bought one on the character.
 * A suit's state lives in the settings store under its name: BuyClick moves it from 0 to 1,
 * SelectClick from 1 to 2 and the suit worn before from 2 back to 1. CounterSuit follows the
 * browsing and SelectedSuit the wearing, so browsing alone never changes what is worn. The four
 * shop buttons act on a suit only while InSuits is set. Refresh shows SelectedSuit again, whatever
 * was browsed.
 */
#include "economy/CharacterCustomizations.h"

#include "economy/ShopUI.h"
#include "hub/GameKit.h"
#include "hub/SettingsKeys.h"
#include "hub/Wallet.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"

engine::Handle<CharacterCustomizations> CharacterCustomizations::instance;

namespace {
// The size is cast to int so that a negative index is compared as a negative number and refused.
bool inRange(const std::vector<ClothingItem>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void CharacterCustomizations::awake() {
    // The first wardrobe to awake claims the handle; a later one leaves it alone.
    if (!instance) instance = this;
}

void CharacterCustomizations::start() {
    // The stored index is not checked here. One that lies outside the list matches no suit in
    // Refresh, which then hides them all and leaves the panel and SelectedSuitName as they were.
    SelectedSuit = engine::Settings::getInt(SettingsKeys::currentSuit);
    Refresh();
}

int CharacterCustomizations::storedState(const ClothingItem& item) { return engine::Settings::getInt(item.Name); }

// With a price of 500 the label reads "Price :500$" when withCurrency is set and "Price :500"
// otherwise. Without a ShopUI nothing is written.
void CharacterCustomizations::showOnPanel(const ClothingItem& item, bool withCurrency) {
    ShopUI* ui = ShopUI::instance.get();
    if (!ui) return;
    engine::setLabel(ui->Itemname, "Name :" + item.Name);
    engine::setLabel(ui->price, "Price :" + std::to_string(item.Price) + (withCurrency ? "$" : ""));
}

void CharacterCustomizations::Refresh() {
    for (int i = 0; i < static_cast<int>(Suits.size()); ++i) {
        ClothingItem& suit = Suits[i];
        const bool worn = i == SelectedSuit;
        engine::setShown(suit.Item, worn);
        if (!worn) continue;
        showOnPanel(suit, false);
        SelectedSuitName = suit.Name;
    }
}

void CharacterCustomizations::DeactivateOthers(const std::vector<ClothingItem>& list, int index) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) engine::setShown(list[i].Item, i == index);
}

void CharacterCustomizations::Next() {
    engine::setShown(Select, false);
    engine::setShown(Buy, false);
    GameKit::playSound(SoundType::events);
    // On the last suit the step ends here: with three suits, 2 >= 2 returns. The cast keeps an
    // empty list right as well, since 0 - 1 is then -1 and not a huge unsigned number.
    if (!InSuits || CounterSuit >= static_cast<int>(Suits.size()) - 1) return;
    for (const ClothingItem& suit : Suits) engine::setShown(suit.Item, false);
    ++CounterSuit;
    const ClothingItem& suit = Suits[CounterSuit];
    engine::setShown(suit.Item, true);
    showOnPanel(suit, true);
    const int state = storedState(suit);
    // A suit stored as worn matches neither case and gets no button, and isweared holds both back
    // whatever the store says.
    if (state == ClothingItem::bought && !suit.isweared) engine::setShown(Select, true);
    else if (state == ClothingItem::notBought && !suit.isweared) engine::setShown(Buy, true);
}

void CharacterCustomizations::Previous() {
    engine::setShown(Select, false);
    engine::setShown(Buy, false);
    GameKit::playSound(SoundType::events);
    if (!InSuits || CounterSuit <= 0) return;
    // A counter left beyond a list that shrank steps back onto it.
    CounterSuit = std::min(CounterSuit, static_cast<int>(Suits.size())) - 1;
    // With three suits and a counter of 5, the line above gives min(5, 3) - 1 = 2, the last suit.
    DeactivateOthers(Suits, CounterSuit);
    const ClothingItem& suit = Suits[CounterSuit];
    engine::setShown(suit.Item, true);
    showOnPanel(suit, true);
    const int state = storedState(suit);
    if (state == ClothingItem::bought) engine::setShown(Select, true);
    else if (state == ClothingItem::notBought) engine::setShown(Buy, true);
}

// Moves the counter onto the worn item, so that Next and Previous step on from there. With nothing
// worn the counter keeps its value; if several items are stored as worn, all are shown and the
// last one sets the counter.
void CharacterCustomizations::showWornOf(const std::vector<ClothingItem>& list, int& counter) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (storedState(list[i]) != ClothingItem::worn) continue;
        engine::setShown(list[i].Item, true);
        counter = i;
    }
}

void CharacterCustomizations::Suit() {
    InSuits = true;
    showWornOf(Suits, CounterSuit);
}

void CharacterCustomizations::Shirt() {
    Inshirts = true;
    showWornOf(Shirts, CounterShirt);
}

void CharacterCustomizations::Pant() {
    InPants = true;
    showWornOf(Pants, PantCounter);
}

void CharacterCustomizations::Shoe() {
    InShoes = true;
    showWornOf(Shoes, ShoesCounter);
}

void CharacterCustomizations::SelectClick() {
    GameKit::playSound(SoundType::MReject);
    if (!InSuits || !inRange(Suits, CounterSuit)) return;
    const ClothingItem& suit = Suits[CounterSuit];
    // A worn suit stops here as well as one not bought, so a second press writes nothing.
    if (storedState(suit) != ClothingItem::bought) return;
    // The old suit's step back, the new suit's state and the index go into one transaction, so a
    // failed write cannot leave two suits stored as worn or an index that disagrees with them.
    const bool stored = engine::Settings::transaction([&] {
        for (const ClothingItem& other : Suits)
            if (&other != &suit && storedState(other) == ClothingItem::worn)
                engine::Settings::setInt(other.Name, ClothingItem::bought);
        engine::Settings::setInt(suit.Name, ClothingItem::worn);
        engine::Settings::setInt(SettingsKeys::currentSuit, CounterSuit);
    });
    if (!stored) {
        engine::Log::error("Wearing " + suit.Name + " could not be stored; the suit worn before stays on");
        return;
    }
    engine::Analytics::designEvent(suit.Name + " Suit Weared! ");
    // The members change only after the store has accepted the change, so Refresh keeps showing
    // the earlier suit when storing failed.
    SelectedSuit = CounterSuit;
    SelectedSuitName = suit.Name;
}

void CharacterCustomizations::BuyClick() {
    if (!InSuits || !inRange(Suits, CounterSuit)) return;
    const ClothingItem& suit = Suits[CounterSuit];
    if (storedState(suit) != ClothingItem::notBought) return;
    // A balance equal to the price is enough: 500 coins buy a suit for 500.
    if (Wallet::coins < suit.Price) {
        engine::Log::info("not enough money to buy!");
        return;
    }
    // The new state is written from inside the purchase, which ties it to the payment.
    const auto bought = GameKit::buy(suit.Price, [&] { engine::Settings::setInt(suit.Name, ClothingItem::bought); });
    if (bought != GameKit::Purchase::Bought) {
        engine::Log::error("The purchase of " + suit.Name + " could not be stored; nothing was bought");
        return;
    }
    engine::Analytics::designEvent(suit.Name + " Suit Bought! ");
    GameKit::playSound(SoundType::events);
    // The suit is now in state 1, so the buttons change places without another Next or Previous.
    engine::setShown(Buy, false);
    engine::setShown(Select, true);
    GameKit::playSound(SoundType::BuySound);
}

// Copies the worn index into the isweared flags that Next reads. It works in memory and writes
// nothing to the settings store.
void CharacterCustomizations::SaveClothes() {
    for (int i = 0; i < static_cast<int>(Suits.size()); ++i) Suits[i].isweared = i == SelectedSuit;
}

DESCRIBE_COMPONENT(CharacterCustomizations) {
    describeClothing();
    using T = CharacterCustomizations;
    engine::describe<T>("CharacterCustomizations")
        .FIELD(T, Suits)
        .FIELD(T, CounterSuit)
        .FIELD(T, SelectedSuit)
        .FIELD(T, SelectedSuitName)
        .FIELD(T, selectedShirt)
        .FIELD(T, selectedPant)
        .FIELD(T, selectedShoes)
        .FIELD(T, InSuits)
        .FIELD(T, Buy)
        .FIELD(T, Select)
        .OP(T, Next)
        .OP(T, Previous)
        .OP(T, Suit)
        .OP(T, Shirt)
        .OP(T, Pant)
        .OP(T, Shoe)
        .OP(T, SelectClick)
        .OP(T, BuyClick)
        .OP(T, SaveClothes)
        .OP(T, Refresh);
}

// Empties the handle so that the next wardrobe to awake can claim it.
RESET_STATICS(CharacterCustomizations) { CharacterCustomizations::instance.reset(); }
