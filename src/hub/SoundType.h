#pragma once
#include <cstdint>

// The kinds of sound effect the game plays by name.
enum class SoundType : std::int32_t {
    none = 0,
    BG = 1,
    ButtonClick = 2,
    MAccept = 3,
    RampJump = 4,
    MReject = 5,
    MFail = 6,
    MComplete = 7,
    coin = 8,
    checkpoint = 9,
    events = 10,
    men = 11,
    women = 12,
    Getout = 13,
    openCardoor = 14,
    CloseCarDoor = 15,
    BuySound = 16,
};
