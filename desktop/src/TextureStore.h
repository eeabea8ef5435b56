#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace orv {

// The renderer's pictures, one SDL texture per file path, loaded on first
// use. Keys are paths, never Texture2D pointers: a texture object may go and
// another take its address while the picture stays the same.
// Invariant: a path that failed to load is not tried again until clear().
class TextureStore {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // A relative name goes through the search paths. Null texture when the
    // file is missing or not a picture SDL_image reads.
    const Picture& picture(const std::string& path);
    void clear();

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace orv
