#pragma once

namespace engine {

// A screen rectangle in pixels: x right and y down from the top-left corner of the screen.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
