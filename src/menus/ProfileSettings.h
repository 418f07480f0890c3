#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

// The menu's profile panel: the avatar chooser and the player's name, kept in the settings store.
class ProfileSettings : public engine::Component {
public:
    std::vector<engine::Handle<engine::Image>> avatars;  // each one's object is shown or hidden as a whole
    engine::Handle<engine::Image> mainAvatar;
    std::vector<engine::Handle<engine::Image>> selectedImages;  // the chooser's pictures, one per avatar index
    engine::Handle<engine::Image> main_menu_profile_pic;
    engine::Handle<engine::Text> profile_name;
    engine::Handle<engine::Text> Scoretext;
    engine::Handle<engine::TextInput> NameInput;

    void start();
    // The panel hidden: what was typed is dropped.
    void onDisable();

    void SelectAvatar(int tempAvatar);
    void updateAvatar(int avatarNo);
    void OnCreateBtnClick();
    void SelectImage(int _index);
    void DisableAnimation() {}

private:
    std::string typedName() const;
};
