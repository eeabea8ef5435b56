#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace orv {

class Texture2D;

// Textures by key: the full path FileUtils resolves for the image's name.
// Headless, a texture is a name and a size: a PNG's or a JPEG's size comes
// from its header; a missing file or another format (".pvr.ccz" pages) gives a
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

    // The 128-bit key of the enciphered ".pvr.ccz" pages, four 32-bit words,
    // given at launch before the first scene. All zero: the pages are not
    // enciphered. Kept for the page decoder; destroyInstance() forgets it.
    void setPackedTextureKey(const std::array<std::uint32_t, 4>& words);
    const std::array<std::uint32_t, 4>& getPackedTextureKey() const;
};

}  // namespace orv
