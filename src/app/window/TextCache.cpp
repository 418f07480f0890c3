/*
 * Renders strings to textures and keeps them by face, size and text. Fonts open on first use and
 * stay open, while endFrame() counts frames and drops texts that have gone unused. All three font
 * files must be found at construction; otherwise ready_ stays false, get() returns null and
 * lineHeight() falls back to the pixel size.
 */
#include "app/window/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace citygame {

namespace {

constexpr const char* kFontFiles[3] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"};
// Checked only on every 60th frame, so a text goes 241 to 300 frames after its last use: last used
// at 59 it goes at 300, last used at 60 it goes at 360.
constexpr std::uint64_t kKeepFrames = 240;

std::filesystem::path findFont(const char* file) {
    std::vector<std::filesystem::path> folders;
    // The environment's folder is searched first; an empty value counts as unset.
    if (const char* dir = std::getenv("CITYGAME_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/dejavu");
    folders.emplace_back("/usr/local/share/fonts");
    for (auto& folder : folders) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / file, ec)) return folder / file;
    }
    return {};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("the font library could not start: ") + TTF_GetError();
        return;
    }
    for (int face = 0; face < 3; ++face) {
        auto path = findFont(kFontFiles[face]);
        if (path.empty()) {
            error_ = std::string("font ") + kFontFiles[face] +
                     " not found in $CITYGAME_FONT_DIR or /usr/share/fonts/truetype/dejavu (package fonts-dejavu-core)";
            return;
        }
        paths_[face] = path.string();
    }
    ready_ = true;
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

// Rounds, then limits: 12.5 becomes 13, 3 becomes 6 and 200 becomes 120.
int TextCache::clampSize(float pixelSize) { return std::clamp(int(std::lround(pixelSize)), 6, 120); }

TTF_Font* TextCache::font(int pixelSize, FontFace face) {
    if (!ready_) return nullptr;
    // Four slots per size leave room for the three faces: size 16 with face 2 is 66, and size 17
    // starts at 68.
    int key = pixelSize * 4 + int(face);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(paths_[int(face)].c_str(), pixelSize);
    if (opened) TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    // A font that failed to open is kept as null and not tried again.
    fonts_[key] = opened;
    return opened;
}

int TextCache::lineHeight(int pixelSize, FontFace face) {
    TTF_Font* f = font(pixelSize, face);
    return f ? TTF_FontHeight(f) : pixelSize;
}

// The entry stays the cache's property and endFrame() may destroy its texture, so callers should
// ask again each frame instead of keeping the pointer.
const TextCache::Entry* TextCache::get(std::string_view text, int pixelSize, FontFace face) {
    if (text.empty()) return nullptr;
    std::string key;
    key.reserve(text.size() + 8);
    // Face 1, size 16 and "Hi" make "116|Hi". The face is one digit and the bar ends the size, so
    // text starting with digits cannot collide with another key.
    key += char('0' + int(face));
    key += std::to_string(pixelSize);
    key += '|';
    key += text;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(pixelSize, face);
    if (!f) return nullptr;
    // A string_view need not end in a null character, which SDL_ttf requires.
    std::string owned(text);
    // The key holds no colour, so the text is rendered white, which SDL's colour modulation can
    // tint when drawing.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, owned.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    Entry entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastUsed = frame_;
    SDL_FreeSurface(surface);
    // Failures are not stored here, so the next call tries again.
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &entries_.emplace(std::move(key), entry).first->second;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            // erase returns the following entry, so the loop goes on without touching the removed
            // one.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace citygame
