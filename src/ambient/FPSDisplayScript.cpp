#include "ambient/FPSDisplayScript.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Screen.h"

void FPSDisplayScript::update() { smoothed_ += (engine::Time::unscaledDeltaTime() - smoothed_) * 0.1f; }

void FPSDisplayScript::onGui() {
    int height = engine::Screen::height();
    engine::GuiStyle style;
    style.anchor = engine::WidgetAnchor::TopLeft;
    style.fontSize = height * 5 / 100;
    style.color = {0, 0, 0.5f, 1};
    engine::Gui::label({0, 0, float(engine::Screen::width()), float(height * 2 / 100)}, labelText(smoothed_), style);
}

std::string FPSDisplayScript::labelText(float smoothedSeconds) {
    // Halves round away from zero, as the label's number format does.
    double milliseconds = std::round(double(smoothedSeconds) * 1000.0 * 10.0) / 10.0;
    char text[64];
    if (smoothedSeconds <= 0) {
        std::snprintf(text, sizeof text, "%.1f ms (Infinity fps)", milliseconds);
    } else {
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", milliseconds, std::round(1.0 / double(smoothedSeconds)));
    }
    return text;
}

DESCRIBE_COMPONENT(FPSDisplayScript) { engine::describe<FPSDisplayScript>("FPSDisplayScript"); }
