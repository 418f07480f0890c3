/*
 * Moves pictures between SDL surfaces, PNG files and memory, and measures how far two of them
 * differ. In memory a picture is rows of four bytes a pixel without padding, which the
 * conversions, the encoder and the comparison all count on. Failures in loading and saving come
 * back as text in `error`, not as exceptions of their own.
 */
#include "app/window/Picture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace citygame {

Picture Picture::fromSurface(SDL_Surface* surface) {
    Picture picture(surface->w, surface->h);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, picture.pixels_.data(), surface->w * 4);
    // Every fourth byte is alpha; it is made opaque whatever the surface held there.
    for (std::size_t i = 3; i < picture.pixels_.size(); i += 4) picture.pixels_[i] = 255;
    return picture;
}

std::optional<Picture> Picture::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file has, so the decoded size matches the
    // picture's buffer in the copy below.
    unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        error = file.string() + ": expected a PNG picture, found " + stbi_failure_reason();
        return std::nullopt;
    }
    Picture picture(width, height);
    std::memcpy(picture.pixels_.data(), data, picture.pixels_.size());
    stbi_image_free(data);
    return picture;
}

bool Picture::save(const std::filesystem::path& file, std::string& error) const {
    if (width_ <= 0 || height_ <= 0) {
        error = file.string() + ": nothing to write, the picture is empty";
        return false;
    }
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels_.data(), width_ * 4, width_, height_, 4, &length);
    if (!png) {
        error = file.string() + ": the picture could not be encoded";
        return false;
    }
    // "shot.png" is first written as "shot.png.partial" in the same folder, so the rename need not
    // cross file systems.
    std::filesystem::path partial = file;
    partial += ".partial";
    bool written = false;
    {
        // The inner scope closes the stream before the file is renamed or removed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(reinterpret_cast<const char*>(png), length);
            written = bool(out.flush());
        }
    }
    STBIW_FREE(png);
    std::error_code ec;
    if (written) std::filesystem::rename(partial, file, ec);
    if (!written || ec) {
        // This overwrites `ec`, but the failure is already decided and the message does not use
        // it.
        std::filesystem::remove(partial, ec);
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

Picture::Difference Picture::compare(const Picture& other, int threshold) const {
    Difference d;
    d.sameSize = width_ == other.width_ && height_ == other.height_;
    // The errors stay 0 here, so a caller must look at sameSize before reading them as a match.
    if (!d.sameSize || pixels_.empty()) return d;
    std::uint64_t total = 0, different = 0;
    for (std::size_t p = 0; p < pixels_.size(); p += 4) {
        int largest = 0;
        for (int c = 0; c < 3; ++c) {
            int diff = std::abs(int(pixels_[p + c]) - int(other.pixels_[p + c]));
            total += diff;
            largest = std::max(largest, diff);
        }
        // Channel differences of 10, 0 and 2 with a threshold of 8 count as one different pixel
        // and add 12 to the total. Alpha is left out of both.
        if (largest > threshold) ++different;
    }
    std::size_t count = pixels_.size() / 4;
    d.meanError = double(total) / double(count * 3);
    d.differentPixelShare = double(different) / double(count);
    return d;
}

}  // namespace citygame
