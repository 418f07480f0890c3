#pragma once

// Every fixed key the game keeps in the settings store. Car and suit names are keys as well (each car's
// and suit's own name), so no car or suit may be named like one of these.
namespace SettingsKeys {
// int: the coin balance; 0 counts as no balance stored.
inline constexpr const char* money = "money";
// int: index of the suit the character wears.
inline constexpr const char* currentSuit = "CurrentSuit";
// int: index of the chosen avatar picture.
inline constexpr const char* avatar = "Avatar";
// string: the player's name.
inline constexpr const char* avatarName = "avatarnameis";
// int: menu music on (1) or off (0).
inline constexpr const char* sound = "sound";
// int: marker of the very first launch; only its presence is tested. Quitting stores 0.
inline constexpr const char* seasion = "seasion";
// int: marker of the first run for the ads.
inline constexpr const char* firstTime = "firsttime";
// int: bomb-mode switch.
inline constexpr const char* bombMode = "BombMode";
}  // namespace SettingsKeys
