#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace citygame {

// An RGBA picture in memory: what a screenshot writes and what the tests compare.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height * 4) {}

    // A copy of the surface's pixels, whatever its pixel format.
    static Picture fromSurface(SDL_Surface* surface);
    // Nothing, with "FILE: what was wrong", when the file is not a readable PNG.
    static std::optional<Picture> load(const std::filesystem::path& file, std::string& error);
    // Writes a PNG (the file is replaced only once the picture is complete).
    bool save(const std::filesystem::path& file, std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    struct Difference {
        bool sameSize = false;
        double meanError = 0;            // mean absolute channel difference, 0..255
        double differentPixelShare = 0;  // share of pixels whose largest channel difference exceeds the threshold
    };
    // How far this picture is from another, counting a pixel as different beyond `threshold` (0..255).
    Difference compare(const Picture& other, int threshold) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace citygame
