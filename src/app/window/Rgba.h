#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace citygame {

// A colour of the window's drawings, 8 bits a channel.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    // "#rrggbb" or "#rrggbbaa"; nothing when the text is neither.
    static std::optional<Rgba> parse(std::string_view text);
    std::string hex() const;
    Rgba withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    // Lighter (amount > 0) or darker (amount < 0), amount in [-1, 1].
    Rgba shade(float amount) const;
    friend bool operator==(Rgba, Rgba) = default;
};

}  // namespace citygame
