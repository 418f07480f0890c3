#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"

namespace engine {

struct GuiLabel {
    Rect rect;
    std::string text;
    GuiStyle style;
};

// Immediate-mode drawing from the onGui callbacks. What they draw in a frame is the frame's picture: it stays
// readable (labels()) until the next frame's onGui callbacks start drawing (the GuiSystem clears it then).
class Gui {
public:
    static void label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
    // The current world's labels, in the order drawn.
    static const std::vector<GuiLabel>& labels();
};

}  // namespace engine
