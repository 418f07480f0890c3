/*
 * Turns shapes and text into SDL draw calls. Rectangles and pictures go straight to the renderer,
 * while convex shapes, circles and thick lines are first cut into one-pixel-high rows gathered in
 * spans_, which fillSpans() sends in one call. Text is measured, then wrapped or shrunk if asked,
 * and drawn line by line from the cache's textures. The renderer keeps its blend mode and colour
 * and a texture keeps its tint, so the drawing methods set them before use; a clip stays in force
 * until it is changed.
 */
#include "app/window/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace citygame {

using engine::Vec2;

namespace {

// The pieces are views into the given text, which must outlive them. Empty text gives one empty
// line, and a closing '\n' gives an empty last line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// When the content is larger than the space the offset is negative: centred text then sticks out
// equally on both sides, and end-aligned text sticks out at the start.
float alignOffset(Align align, float space, float used) {
    switch (align) {
        case Align::Centre:
            return (space - used) * 0.5f;
        case Align::End:
            return space - used;
        default:
            return 0;
    }
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextCache& text) : renderer_(renderer), text_(text) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Vec2 Painter::size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

void Painter::clear(Rgba c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Painter::clip(const ScreenRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{int(std::floor(rect->x)), int(std::floor(rect->y)), int(std::ceil(rect->w)), int(std::ceil(rect->h))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::fillRect(const ScreenRect& rect, Rgba c) {
    if (c.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void Painter::picture(const ScreenRect& rect, SDL_Texture* texture, Rgba tint) {
    if (!texture || tint.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    // The tint stays on the texture after the copy, so it is set even for plain white; otherwise
    // the last caller's colour would show.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderCopyF(renderer_, texture, nullptr, &r);
}

void Painter::strokeRect(const ScreenRect& rect, Rgba c, float thickness) {
    if (c.a == 0) return;
    float t = std::max(1.f, thickness);
    fillRect({rect.x, rect.y, rect.w, t}, c);
    fillRect({rect.x, rect.y + rect.h - t, rect.w, t}, c);
    // The side bars run between the top and bottom ones, so a translucent colour is not blended
    // twice at the corners. If the bars leave no height between them, fillRect() drops the sides.
    fillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, c);
    fillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, c);
}

// Fills a row from its leftmost to its rightmost edge crossing, which is why the shape must be
// convex: a notch in the outline would be filled in as well.
void Painter::submit(std::span<const Vec2> points, Rgba c) {
    // Scan conversion into one-pixel-high spans: the software renderer fills rectangles far faster than
    // it rasterises triangles.
    if (points.size() < 3 || c.a == 0) return;
    float top = points[0].y, bottom = points[0].y;
    for (const Vec2& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // A row counts when its centre, row + 0.5, lies within the shape. With top 10.2 and bottom
    // 12.4, first is ceil(9.7) = 10 and last is floor(11.9) = 11. Rows outside the output are cut
    // off here, before any work is spent on them.
    const int first = std::max(0, int(std::ceil(top - 0.5f)));
    const int last = std::min(outputH - 1, int(std::floor(bottom - 0.5f)));
    if (first > last) return;
    spans_.clear();
    const std::size_t n = points.size();
    for (int row = first; row <= last; ++row) {
        const float y = float(row) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = points[i], b = points[(i + 1) % n];
            // One end of the edge counts and the other does not, so a horizontal edge never
            // matches and the division below cannot be by zero.
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
                const float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                left = std::min(left, x), right = std::max(right, x);
            }
        }
        // A row without a crossing keeps left at 1e30 and right at -1e30 and so adds no span.
        // Neither does a row whose ends round to the same pixel, such as 3.6 and 4.3.
        const float x0 = std::max(0.f, std::round(left)), x1 = std::min(float(outputW), std::round(right));
        if (x1 > x0) spans_.push_back(SDL_FRect{x0, float(row), x1 - x0, 1});
    }
    fillSpans(c);
}

void Painter::fillSpans(Rgba c) {
    if (spans_.empty()) return;
    // Opaque fills copy pixels; only translucent ones pay for blending.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectsF(renderer_, spans_.data(), int(spans_.size()));
}

void Painter::fillConvex(std::span<const Vec2> points, Rgba c) { submit(points, c); }

void Painter::strokePolygon(std::span<const Vec2> points, Rgba c, float thickness) {
    // The modulo joins the last point back to the first, closing the outline.
    for (std::size_t i = 0; i < points.size(); ++i) line(points[i], points[(i + 1) % points.size()], c, thickness);
}

// A radius of 20 gives 16 segments; small circles keep 10 and large ones stop at 48.
int Painter::segmentsFor(float radius) { return std::clamp(int(radius * 0.8f), 10, 48); }

void Painter::fillCircle(Vec2 centre, float radius, Rgba c) {
    if (c.a == 0) return;
    // So small a circle could fall between the row centres and vanish, so it becomes a one-pixel
    // square.
    if (radius <= 0.5f) {
        fillRect({centre.x - 0.5f, centre.y - 0.5f, 1, 1}, c);
        return;
    }
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const int first = std::max(0, int(std::ceil(centre.y - radius - 0.5f)));
    const int last = std::min(outputH - 1, int(std::floor(centre.y + radius - 0.5f)));
    spans_.clear();
    for (int row = first; row <= last; ++row) {
        const float dy = float(row) + 0.5f - centre.y;
        // Half the chord at this row: radius 5 at 3 pixels from the centre gives 4, a span 8 wide.
        // The inner max keeps rounding at the rim from putting a negative number under the root.
        const float half = std::sqrt(std::max(0.f, radius * radius - dy * dy));
        const float x0 = std::max(0.f, std::round(centre.x - half)),
                    x1 = std::min(float(outputW), std::round(centre.x + half));
        if (x1 > x0) spans_.push_back(SDL_FRect{x0, float(row), x1 - x0, 1});
    }
    fillSpans(c);
}

void Painter::strokeCircle(Vec2 centre, float radius, Rgba c, float thickness) {
    int n = segmentsFor(radius);
    Vec2 previous = centre + Vec2(radius, 0);
    for (int i = 1; i <= n; ++i) {
        float a = 6.2831853f * float(i) / float(n);
        Vec2 next = centre + Vec2(std::cos(a), std::sin(a)) * radius;
        line(previous, next, c, thickness);
        previous = next;
    }
}

void Painter::line(Vec2 a, Vec2 b, Rgba c, float thickness) {
    if (c.a == 0) return;
    if (thickness <= 1.01f) {
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
        return;
    }
    Vec2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The length is a divisor below, so a line with practically no length is dropped.
    if (length < 1e-4f) return;
    // The normal scaled to half the thickness: for a line from (0, 0) to (10, 0) with thickness 4
    // it is (0, 2), and the quad reaches 2 pixels to either side.
    Vec2 n = Vec2(-d.y, d.x) * (thickness * 0.5f / length);
    Vec2 quad[4] = {a + n, b + n, b - n, a - n};
    submit(quad, c);
}

Vec2 Painter::measure(std::string_view text, float size, FontFace face) {
    // text() clamps the size in the same way, so what is measured here is what gets drawn.
    int px = TextCache::clampSize(size);
    Vec2 total{0, 0};
    int lineHeight = text_.lineHeight(px, face);
    for (auto line : splitLines(text)) {
        const auto* entry = text_.get(line, px, face);
        // A line without a cache entry adds no width but still takes its height, just as text()
        // moves down past it.
        total.x = std::max(total.x, entry ? float(entry->width) : 0.f);
        total.y += float(lineHeight);
    }
    return total;
}

// Fills lines greedily: words join the current line until the next one would make it too wide, and
// that word then starts a new line. Breaks already in the text are treated as separate lines to
// wrap.
std::string Painter::wrapped(std::string_view text, float size, FontFace face, float width) {
    std::string out;
    for (std::string_view line : splitLines(text)) {
        if (!out.empty()) out += '\n';
        std::string current;
        std::size_t start = 0;
        // The "<=" lets an empty last word through, so a space at the end of a line is kept.
        while (start <= line.size()) {
            std::size_t end = line.find(' ', start);
            if (end == std::string_view::npos) end = line.size();
            const std::string_view word = line.substr(start, end - start);
            std::string longer = current.empty() ? std::string(word) : current + " " + std::string(word);
            // The check for an empty line keeps a word that is too wide by itself from putting a
            // blank line before it.
            if (!current.empty() && measure(longer, size, face).x > width) {
                out += current + '\n';
                current = std::string(word);
            } else {
                current = std::move(longer);
            }
            start = end + 1;
        }
        out += current;
    }
    return out;
}

Vec2 Painter::text(const ScreenRect& box, std::string_view original, const TextLook& look) {
    if (original.empty()) return {0, 0};
    float size = look.size;
    std::string_view text = original;
    Vec2 used = measure(text, size, look.face);
    // The view `text` may point into this string, so it has to live until the drawing loop is
    // done.
    std::string broken;
    auto fitWidth = [&] {
        if (!look.wrap || box.w <= 0 || used.x <= box.w) return;
        broken = wrapped(original, size, look.face, box.w);
        text = broken;
        used = measure(text, size, look.face);
    };
    fitWidth();
    if (look.shrinkToFit && box.w > 0) {
        // Size 14 goes to 11.9, 10.1, 8.6, 7.3, 6.2 and then 6. The height may run over by 5%
        // before it counts, and a box height of zero sets no limit.
        while (size > 6 && (used.x > box.w || (box.h > 0 && used.y > box.h * 1.05f))) {
            size = std::max(6.f, size * 0.85f);
            // Starts again from the unbroken text, since breaks chosen for the larger type may not
            // be needed at this size.
            text = original;
            used = measure(text, size, look.face);
            fitWidth();
        }
    }
    int px = TextCache::clampSize(size);
    int lineHeight = text_.lineHeight(px, look.face);
    // The block is aligned vertically as a whole, while each line below is aligned horizontally by
    // its own width.
    float y = box.y + alignOffset(look.vertical, box.h, used.y);
    for (auto line : splitLines(text)) {
        if (const auto* entry = text_.get(line, px, look.face)) {
            float x = box.x + alignOffset(look.horizontal, box.w, float(entry->width));
            SDL_FRect target{std::round(x), std::round(y), float(entry->width), float(entry->height)};
            if (look.shadow) {
                SDL_FRect below = target;
                below.x += 1;
                below.y += 1;
                // The shadow is the same texture tinted black at 70% of the text's alpha, so the
                // real colour has to be set again before the second copy.
                SDL_SetTextureColorMod(entry->texture, 0, 0, 0);
                SDL_SetTextureAlphaMod(entry->texture, std::uint8_t(look.color.a * 0.7f));
                SDL_RenderCopyF(renderer_, entry->texture, nullptr, &below);
            }
            SDL_SetTextureColorMod(entry->texture, look.color.r, look.color.g, look.color.b);
            SDL_SetTextureAlphaMod(entry->texture, look.color.a);
            SDL_RenderCopyF(renderer_, entry->texture, nullptr, &target);
        }
        y += float(lineHeight);
    }
    return used;
}

}  // namespace citygame
