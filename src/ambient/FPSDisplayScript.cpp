/*
 * Keeps a smoothed frame time in update and draws it in onGui as milliseconds and frames per
 * second. Both the drawing and labelText format through writeLabel, so they give the same text.
 */
#include "ambient/FPSDisplayScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Screen.h"

// Each frame closes a tenth of the gap: from 0 with steady frames of 0.02 s the average reads
// 0.002, then 0.0038, and nears 0.02. Unscaled time keeps slow motion out of the figure.
void FPSDisplayScript::update() { smoothed_ += (engine::Time::unscaledDeltaTime() - smoothed_) * 0.1f; }

void FPSDisplayScript::onGui() {
    int height = engine::Screen::height();
    engine::GuiStyle style;
    style.anchor = engine::WidgetAnchor::TopLeft;
    style.fontSize = height * 5 / 100;
    style.color = {0, 0, 0.5f, 1};
    char text[64];
    engine::Gui::label({0, 0, float(engine::Screen::width()), float(height * 2 / 100)}, writeLabel(smoothed_, text),
                       style);
}

std::string FPSDisplayScript::labelText(float smoothedSeconds) {
    char text[64];
    // The view points into the local buffer, so it is copied into a string before the buffer goes.
    return std::string(writeLabel(smoothedSeconds, text));
}

// Written into the caller's buffer: the label is drawn every frame and makes no string of its own.
std::string_view FPSDisplayScript::writeLabel(float smoothedSeconds, char (&text)[64]) {
    // Halves round away from zero, as the label's number format does.
    double milliseconds = std::round(double(smoothedSeconds) * 1000.0 * 10.0) / 10.0;
    int length;
    // Keeps the division below away from zero.
    if (smoothedSeconds <= 0) {
        length = std::snprintf(text, sizeof text, "%.1f ms (Infinity fps)", milliseconds);
    } else {
        length = std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", milliseconds,
                               std::round(1.0 / double(smoothedSeconds)));
    }
    // snprintf returns the length it wanted to write, or a negative number on error; the clamp
    // keeps the view within the 63 usable characters.
    return {text, std::size_t(std::clamp(length, 0, int(sizeof text) - 1))};
}

DESCRIBE_COMPONENT(FPSDisplayScript) { engine::describe<FPSDisplayScript>("FPSDisplayScript"); }
