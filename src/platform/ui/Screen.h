#pragma once

namespace engine {

// The size of the screen in pixels, 1920 x 1080 unless set (the window front end sets its own).
class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
    static void reset() { setSize(kDefaultWidth, kDefaultHeight); }

    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
};

}  // namespace engine
