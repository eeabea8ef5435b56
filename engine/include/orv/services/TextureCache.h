#pragma once

#include <cstddef>
#include <string>

namespace orv {

class Texture2D;

// Keeps one texture per image file so every sprite of a picture shares it.
// Headless, a texture is the resolved path and the pixel size read from the
// image file; the desktop renderer loads the pixels behind it when it first
// draws.
// Invariants:
// - A key is the path as the caller gave it; one key holds one texture.
// - The cache retains every texture it holds until it is removed.
class TextureCache {
public:
    static TextureCache* getInstance();
    // Releases every texture; the next getInstance() starts empty.
    static void destroyInstance();

    // The texture of an image file, found through the search paths and loaded
    // on first use. Returns a borrowed texture (the cache keeps it; retain it
    // to keep it past removeTextureForKey), or null when the file is missing
    // or not a readable image: the cache then holds nothing under the path,
    // so a file that arrives later (a resource update) is found then.
    Texture2D* addImage(const std::string& path);
    // The texture held under the key, or null; never loads.
    Texture2D* textureForKey(const std::string& key) const;
    // Releases the texture; a sprite that retained it keeps showing it.
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t textureCount() const;
};

}  // namespace orv
