#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"

// The frame time and frame rate in the top-left corner, from a running average of the real frame time.
class FPSDisplayScript : public engine::Component {
public:
    void update();
    void onGui();

    // "16.7 ms (60 fps)" for an average of 1/60 s; the frame rate reads "Infinity" before the first frame.
    static std::string labelText(float smoothedSeconds);
    static std::string_view writeLabel(float smoothedSeconds, char (&text)[64]);
    float smoothedFrameTime() const { return smoothed_; }

private:
    float smoothed_ = 0;
};
