#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace citygame {

enum class FontFace { Regular, Bold, Mono };

// Text drawn with the DejaVu fonts: each text is rendered once in white, kept as a texture while it is
// used, and tinted when drawn, so a frame that shows the same labels renders no glyphs at all.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False, with error() naming the font files looked for, when no font could be opened.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    // The texture of the text at that pixel size, or nullptr for empty text (or no font).
    const Entry* get(std::string_view text, int pixelSize, FontFace face);
    int lineHeight(int pixelSize, FontFace face);
    // Forgets textures not used for a while; call once a frame.
    void endFrame();

    static int clampSize(float pixelSize);

private:
    TTF_Font* font(int pixelSize, FontFace face);

    SDL_Renderer* renderer_;
    bool ready_ = false;
    std::string error_;
    std::string paths_[3];
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace citygame
