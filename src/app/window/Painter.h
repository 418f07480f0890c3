#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/Rgba.h"
#include "app/window/ScreenRect.h"
#include "app/window/TextCache.h"
#include "platform/core/MathUtil.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace citygame {

enum class Align { Start, Centre, End };

struct TextLook {
    float size = 14;
    Rgba color{255, 255, 255, 255};
    FontFace face = FontFace::Regular;
    Align horizontal = Align::Start;
    Align vertical = Align::Start;
    bool shadow = false;       // a dark copy one pixel below, for text over the map
    bool wrap = false;         // long lines break between words to fit the box's width
    bool shrinkToFit = false;  // smaller type (down to 6 px) rather than running out of the box
};

// Shapes and text on the window's renderer, in window pixels.
class Painter {
public:
    Painter(SDL_Renderer* renderer, TextCache& text);

    SDL_Renderer* renderer() const { return renderer_; }
    engine::Vec2 size() const;
    void clear(Rgba color);
    void clip(const ScreenRect* rect);

    void fillRect(const ScreenRect& rect, Rgba color);
    void strokeRect(const ScreenRect& rect, Rgba color, float thickness = 1);
    // Points in order around a convex shape.
    void fillConvex(std::span<const engine::Vec2> points, Rgba color);
    void strokePolygon(std::span<const engine::Vec2> points, Rgba color, float thickness = 1);
    void fillCircle(engine::Vec2 centre, float radius, Rgba color);
    void strokeCircle(engine::Vec2 centre, float radius, Rgba color, float thickness = 1);
    void line(engine::Vec2 a, engine::Vec2 b, Rgba color, float thickness = 1);
    // A picture stretched over the rectangle, tinted by the colour (white leaves it as it is).
    void picture(const ScreenRect& rect, SDL_Texture* texture, Rgba tint);

    // Text (lines split at '\n') aligned in the box; returns the size it took.
    engine::Vec2 text(const ScreenRect& box, std::string_view text, const TextLook& look);
    engine::Vec2 measure(std::string_view text, float size, FontFace face = FontFace::Regular);
    TextCache& textCache() { return text_; }

private:
    static int segmentsFor(float radius);
    // The text with line breaks put between words so that no line is wider than `width` (a single word
    // that is wider keeps its own line).
    std::string wrapped(std::string_view text, float size, FontFace face, float width);
    void submit(std::span<const engine::Vec2> points, Rgba color);
    void fillSpans(Rgba color);

    SDL_Renderer* renderer_;
    TextCache& text_;
    std::vector<SDL_FRect> spans_;
};

}  // namespace citygame
