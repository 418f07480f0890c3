#pragma once

namespace citygame {

class Painter;

// The keys of the window, shown with H.
class KeyLegend {
public:
    static void draw(Painter& painter);
};

}  // namespace citygame
