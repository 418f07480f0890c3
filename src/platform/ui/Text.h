#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {

// A text label of the user interface.
class Text : public Component {
public:
    std::string text;
    Vec4 color{0, 0, 0, 1};  // (r, g, b, a), each 0 to 1
    int fontSize = 14;

    Text() = default;
    explicit Text(std::string t) : text(std::move(t)) {}

    void setText(std::string t) { text = std::move(t); }
};

// Writes the label if it is still there.
inline void setLabel(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->setText(text);
}

}  // namespace engine
