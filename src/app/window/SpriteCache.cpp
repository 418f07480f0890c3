/*
 * Loads PNG sprites on first request and keeps each result, texture or null, as long as the cache
 * lives. get() answers from the map and leaves misses to read(), which checks the name, loads the
 * picture and uploads it through an SDL surface. The textures belong to the cache, so callers must
 * not destroy them, and the cache has to go before its renderer, which frees its textures with
 * itself.
 */
#include "app/window/SpriteCache.h"

#include <SDL.h>

#include <algorithm>

#include "app/window/Picture.h"
#include "platform/core/Log.h"

namespace citygame {

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path directory)
    : renderer_(renderer), directory_(std::move(directory)) {}

SpriteCache::~SpriteCache() {
    for (auto& [name, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

bool SpriteCache::isPlainName(std::string_view sprite) {
    // Dots and slashes fail, so an accepted name stays a single file directly inside the
    // directory.
    return !sprite.empty() && sprite.size() <= 64 && std::all_of(sprite.begin(), sprite.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

SDL_Texture* SpriteCache::get(std::string_view sprite) {
    if (sprite.empty()) return nullptr;
    auto found = textures_.find(std::string(sprite));
    if (found != textures_.end()) return found->second;
    const std::string name(sprite);
    SDL_Texture* texture = read(name);
    // Storing null too keeps a bad sprite from reaching the disk and the log on every draw.
    textures_.emplace(name, texture);
    return texture;
}

SDL_Texture* SpriteCache::read(const std::string& sprite) {
    if (!isPlainName(sprite)) {
        problem_ = "sprite \"" + sprite + "\": expected a plain name (letters, digits, _ and -), drawn in its colour";
        engine::Log::warning(problem_);
        return nullptr;
    }
    const std::filesystem::path file = directory_ / (sprite + ".png");
    std::error_code ec;
    // Leaves quietly, with no warning and problem_ unchanged; the ec form keeps file system errors
    // from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;  // a sprite no picture was drawn for
    std::string error;
    std::optional<Picture> picture = Picture::load(file, error);
    if (!picture) {
        problem_ = error;
        engine::Log::warning(error);
        return nullptr;
    }
    // The surface borrows the picture's pixels instead of copying them, so picture must live until
    // the texture is made. A row is width times 4 bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(picture->pixels().data(), picture->width(), picture->height(), 32,
                                           picture->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace citygame
