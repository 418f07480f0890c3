#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace citygame {

// The pictures the HUD's images name: `<sprite>.png` in the sprites folder, each read once and kept as a
// texture. A name that is not a plain file name (letters, digits, '_' and '-') or has no readable file gives
// no texture (the image is drawn in its colour), and is reported once.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path directory);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    SDL_Texture* get(std::string_view sprite);
    // What went wrong with the last sprite that could not be read; empty when none.
    const std::string& lastProblem() const { return problem_; }

    static bool isPlainName(std::string_view sprite);

private:
    SDL_Texture* read(const std::string& sprite);

    SDL_Renderer* renderer_;
    std::filesystem::path directory_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // nullptr: looked for, not there
    std::string problem_;
};

}  // namespace citygame
