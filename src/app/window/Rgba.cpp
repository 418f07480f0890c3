/*
 * Turns colour text into 8-bit channels and back, and mixes a colour towards white or black. What
 * parse accepts comes back from hex in lower case, without the alpha digits when they are ff.
 */
#include "app/window/Rgba.h"

#include <algorithm>
#include <cstdio>

namespace citygame {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Rgba> Rgba::parse(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // i walks the digit pairs and c the channels; a seven-character text fills only three, so
    // alpha keeps its 255.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = std::uint8_t(hi * 16 + lo);
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

std::string Rgba::hex() const {
    char out[10];
    if (a == 255) std::snprintf(out, sizeof out, "#%02x%02x%02x", r, g, b);
    else std::snprintf(out, sizeof out, "#%02x%02x%02x%02x", r, g, b, a);
    return out;
}

Rgba Rgba::shade(float amount) const {
    auto mix = [&](std::uint8_t c) {
        float target = amount > 0 ? 255.f : 0.f;
        float t = std::clamp(amount < 0 ? -amount : amount, 0.f, 1.f);
        // The added 0.5 makes the cast round: channel 100 at amount 0.5 gives 100 + 77.5 + 0.5 =
        // 178.
        return std::uint8_t(c + (target - c) * t + 0.5f);
    };
    return {mix(r), mix(g), mix(b), a};
}

}  // namespace citygame
