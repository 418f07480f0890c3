#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {

// A picture of the user interface: a sprite (by name) tinted by a colour; drawn while enabled.
class Image : public Component {
public:
    std::string sprite;
    Vec4 color{1, 1, 1, 1};  // (r, g, b, a), each 0 to 1
    float fillAmount = 1;    // the part shown, 0 to 1

    Image() = default;
    explicit Image(std::string s) : sprite(std::move(s)) {}
};

}  // namespace engine
