#pragma once
#include <string>

#include "platform/core/MathUtil.h"

namespace engine {

// How a renderer draws its surface. Colours are (r, g, b, a), each 0 to 1.
struct Material {
    std::string name;
    Vec4 color{1, 1, 1, 1};
    Vec2 mainTextureOffset{0, 0};  // scrolls the main texture (in texture widths)
    Vec2 mainTextureScale{1, 1};
};

}  // namespace engine
