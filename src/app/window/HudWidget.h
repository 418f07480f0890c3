#pragma once
#include <string>

#include "app/window/Painter.h"
#include "app/window/Rgba.h"
#include "app/window/ScreenRect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace citygame {

// One user-interface widget as the window shows it this frame: where it is and what it shows.
struct HudWidget {
    enum class Kind { Image, Text, Button, Toggle, Slider, TextInput, Label };

    Kind kind = Kind::Text;
    ScreenRect rect;
    std::string text;
    Rgba color{255, 255, 255, 255};
    float fontSize = 24;  // window pixels
    Align align = Align::Centre;
    Align verticalAlign = Align::Centre;
    bool wrap = false;  // Text: long lines break between words to fit the width
    bool interactable = true;
    bool on = false;                              // Toggle
    float minValue = 0, maxValue = 1, value = 0;  // Slider
    bool hasBackground = false;                   // Button: an image on the same object gives its colour
    engine::Handle<engine::GameObject> object;    // none for immediate-mode labels

    bool clickable() const {
        return interactable &&
               (kind == Kind::Button || kind == Kind::Toggle || kind == Kind::Slider || kind == Kind::TextInput);
    }
};

}  // namespace citygame
