#pragma once

#include <cstddef>
#include <string>

namespace orv {

class Texture2D;

// Textures by key: the full path FileUtils resolves for the image's name.
// Headless, a texture is a name and a size: a PNG's size comes from its
// header; a missing file or another format (".pvr.ccz" pages) gives a
// 64 x 64 stand-in flagged isPlaceholder(), replaced by the real image once
// a later addImage() finds the file.
// Retains every texture it holds. Main thread only.
class TextureCache {
public:
    static TextureCache* getInstance();
    // Releases every texture.
    static void destroyInstance();

    // The cached texture for the image, loaded on first use; borrowed (the
    // cache retains it). Null only for an empty path.
    Texture2D* addImage(const std::string& path);
    // The texture for a key or an image name; borrowed; null when not cached.
    Texture2D* textureForKey(const std::string& key) const;
    // Releases the cache's reference; sprites using the texture keep theirs.
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t textureCount() const;
};

}  // namespace orv
