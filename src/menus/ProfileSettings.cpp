/*
 * Lets the player pick an avatar and type a name, saves both in the settings store and reads them
 * back when the panel starts. SelectAvatar takes its sprite from selectedImages and hides the
 * avatars, while updateAvatar shows one of the avatars and saves the name. A picture, text or
 * input that is not linked is skipped.
 */
#include "menus/ProfileSettings.h"

#include "hub/SettingsKeys.h"
#include "hub/Wallet.h"
#include "menus/uiMANAGER.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"

namespace {

// The entry of a list the panel's buttons name; none for an index the list does not have.
engine::Image* entry(const std::vector<engine::Handle<engine::Image>>& list, int index) {
    // With three pictures, indices 0 to 2 pass, while 3 and -1 give nullptr. A slot in range can
    // still hold an empty handle, so callers test the result.
    if (index < 0 || std::size_t(index) >= list.size()) return nullptr;
    return list[std::size_t(index)].get();
}

void setSprite(const engine::Handle<engine::Image>& image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace

void ProfileSettings::start() {
    if (engine::Image* chosen = entry(selectedImages, engine::Settings::getInt(SettingsKeys::avatar, 0)))
        setSprite(mainAvatar, chosen->sprite);
    if (profile_name) profile_name->setText(engine::Settings::getString(SettingsKeys::avatarName, ""));
    // Zero stands for "nothing stored": a stored 250 shows 250, a stored 0 shows Wallet::coins.
    const int stored = engine::Settings::getInt(SettingsKeys::money, 0);
    if (Scoretext) Scoretext->setText(std::to_string(stored != 0 ? stored : Wallet::coins));
}

void ProfileSettings::onDisable() {
    if (NameInput) NameInput->clear();
}

std::string ProfileSettings::typedName() const { return NameInput ? NameInput->text : std::string(); }

void ProfileSettings::SelectAvatar(int tempAvatar) {
    engine::Image* chosen = entry(selectedImages, tempAvatar);
    if (!chosen) return;  // no such avatar: nothing changes and nothing is stored
    // Hides every avatar object; updateAvatar is what shows one again.
    for (auto& avatar : avatars)
        if (avatar) avatar->gameObject().setActive(false);
    setSprite(mainAvatar, chosen->sprite);
    // The menu's own picture is changed at once, if a menu exists, because nothing here tells it
    // to read the setting again.
    if (uiMANAGER* menu = uiMANAGER::instance.get()) setSprite(menu->PlayerDp, chosen->sprite);
    engine::Settings::setInt(SettingsKeys::avatar, tempAvatar);
}

// The name is saved before the index is looked up, so an index outside the list still stores the
// name and leaves the pictures alone. The avatar index itself is stored by SelectAvatar.
void ProfileSettings::updateAvatar(int avatarNo) {
    const std::string name = typedName();
    engine::Settings::setString(SettingsKeys::avatarName, name);
    if (profile_name) profile_name->setText(name);
    if (engine::Image* avatar = entry(avatars, avatarNo)) {
        avatar->gameObject().setActive(true);
        setSprite(main_menu_profile_pic, avatar->sprite);
    }
}

void ProfileSettings::OnCreateBtnClick() {
    const std::string name = typedName();
    // An empty box keeps the earlier name, both on screen and in the store.
    if (name.empty()) return;
    if (profile_name) profile_name->setText(name);
    engine::Settings::setString(SettingsKeys::avatarName, name);
}

void ProfileSettings::SelectImage(int _index) {
    // At most one picture stays visible; an index matching none, such as -1, hides them all.
    // Nothing is stored.
    for (std::size_t i = 0; i < selectedImages.size(); ++i)
        if (engine::Image* image = selectedImages[i].get()) image->gameObject().setActive(int(i) == _index);
}

DESCRIBE_COMPONENT(ProfileSettings) {
    engine::describe<ProfileSettings>("ProfileSettings")
        .FIELD(ProfileSettings, avatars)
        .FIELD(ProfileSettings, mainAvatar)
        .FIELD(ProfileSettings, selectedImages)
        .FIELD(ProfileSettings, main_menu_profile_pic)
        .FIELD(ProfileSettings, profile_name)
        .FIELD(ProfileSettings, Scoretext)
        .FIELD(ProfileSettings, NameInput)
        .OP(ProfileSettings, SelectAvatar)
        .OP(ProfileSettings, updateAvatar)
        .OP(ProfileSettings, OnCreateBtnClick)
        .OP(ProfileSettings, SelectImage)
        .OP(ProfileSettings, DisableAnimation);
}
