#pragma once
#include "platform/core/MathUtil.h"
#include "platform/ui/WidgetRect.h"

namespace engine {

// How an immediate-mode label is drawn: its text's size in pixels, colour (r, g, b, a) and where in the
// rectangle the text sits.
struct GuiStyle {
    int fontSize = 14;
    Vec4 color{1, 1, 1, 1};
    WidgetAnchor anchor = WidgetAnchor::TopLeft;
};

}  // namespace engine
