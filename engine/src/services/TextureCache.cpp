#include "orv/services/TextureCache.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>

#include "orv/base/Log.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/FileUtils.h"

namespace orv {

namespace {

constexpr float kPlaceholderSide = 64;

struct Entry {
    Texture2D* texture = nullptr;
    // A stand-in for a file that was not there gives way once it arrives.
    bool fileWasMissing = false;
};

struct State {
    std::map<std::string, Entry> textures;
    std::array<std::uint32_t, 4> packedTextureKey{};
};

TextureCache* instance = nullptr;
std::unique_ptr<State> state;

// Width and height from a PNG's header chunk; false for anything else.
bool readPngSize(const std::string& path, Size* size) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    unsigned char header[24];
    const bool complete = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fclose(file);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!complete || !std::equal(kSignature, kSignature + 8, header))
        return false;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        return false;
    }
    auto bigEndian = [&](int at) {
        return (static_cast<unsigned long>(header[at]) << 24) |
               (static_cast<unsigned long>(header[at + 1]) << 16) |
               (static_cast<unsigned long>(header[at + 2]) << 8) | header[at + 3];
    };
    const unsigned long width = bigEndian(16);
    const unsigned long height = bigEndian(20);
    // The format caps sides at 2^31 - 1; a zero side is a broken file.
    if (width == 0 || height == 0 || width > 0x7fffffffUL || height > 0x7fffffffUL)
        return false;
    *size = Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

// Width and height from a JPEG's frame header (the first SOFn marker);
// false for anything else or a file that ends before it.
bool readJpegSize(const std::string& path, Size* size) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    auto next = [file] { return std::fgetc(file); };
    bool found = false;
    if (next() == 0xff && next() == 0xd8) {
        for (;;) {
            int byte = next();
            if (byte != 0xff)
                break;
            int marker = next();
            while (marker == 0xff)
                marker = next();
            // Markers without a length: the stand-alone ones and restarts.
            if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8))
                continue;
            const int high = next(), low = next();
            if (marker == EOF || high == EOF || low == EOF)
                break;
            const long length = (static_cast<long>(high) << 8) | low;
            // SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC).
            const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 &&
                               marker != 0xc8 && marker != 0xcc;
            if (frame) {
                unsigned char data[5];
                if (length < 7 || std::fread(data, 1, sizeof data, file) != sizeof data)
                    break;
                const int height = (data[1] << 8) | data[2];
                const int width = (data[3] << 8) | data[4];
                found = width > 0 && height > 0;
                if (found)
                    *size = Size(static_cast<float>(width), static_cast<float>(height));
                break;
            }
            if (length < 2 || std::fseek(file, length - 2, SEEK_CUR) != 0)
                break;
        }
    }
    std::fclose(file);
    return found;
}

// Returns a retained texture.
Entry loadTexture(const std::string& fullPath) {
    Entry entry;
    Size size;
    if (readPngSize(fullPath, &size) || readJpegSize(fullPath, &size)) {
        entry.texture = Texture2D::create(fullPath, size);
    } else {
        entry.texture = Texture2D::create(fullPath, Size(kPlaceholderSide, kPlaceholderSide));
        if (entry.texture)
            entry.texture->setPlaceholder(true);
        entry.fileWasMissing = !FileUtils::getInstance()->isFileExist(fullPath);
        // A missing picture is worth one line (the cache keeps the stand-in,
        // so it is told once); a picture only the renderer reads is not.
        if (entry.fileWasMissing)
            ORV_LOG_WARNING("picture %s is missing; a placeholder stands in", fullPath.c_str());
        else
            ORV_LOG_DEBUG("texture %s is drawn by the renderer only", fullPath.c_str());
    }
    ORV_SAFE_RETAIN(entry.texture);
    return entry;
}

std::map<std::string, Entry>::iterator findTexture(const std::string& key) {
    auto found = state->textures.find(key);
    if (found != state->textures.end())
        return found;
    return state->textures.find(FileUtils::getInstance()->fullPathForFilename(key));
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!instance) {
        instance = new TextureCache();
        state = std::make_unique<State>();
    }
    return instance;
}

void TextureCache::destroyInstance() {
    if (!instance)
        return;
    instance->removeAllTextures();
    state.reset();
    delete instance;
    instance = nullptr;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (!ORV_CHECK(!path.empty(), "adding an image without a name"))
        return nullptr;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath != path) {
        // A stand-in kept under the bare name while no search path had the
        // file gives way to the file found now.
        auto stale = state->textures.find(path);
        if (stale != state->textures.end() && stale->second.fileWasMissing) {
            stale->second.texture->release();
            state->textures.erase(stale);
        }
    }
    auto found = state->textures.find(fullPath);
    if (found != state->textures.end()) {
        const bool arrived =
            found->second.fileWasMissing && FileUtils::getInstance()->isFileExist(fullPath);
        if (!arrived)
            return found->second.texture;
    }
    Entry entry = loadTexture(fullPath);
    if (!entry.texture)
        return nullptr;
    if (found != state->textures.end()) {
        found->second.texture->release();
        found->second = entry;
    } else {
        state->textures.emplace(fullPath, entry);
    }
    return entry.texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto found = findTexture(key);
    return found == state->textures.end() ? nullptr : found->second.texture;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = findTexture(key);
    if (found == state->textures.end())
        return;
    found->second.texture->release();
    state->textures.erase(found);
}

void TextureCache::removeAllTextures() {
    for (auto& entry : state->textures)
        entry.second.texture->release();
    state->textures.clear();
}

std::size_t TextureCache::textureCount() const {
    return state->textures.size();
}

void TextureCache::setPackedTextureKey(const std::array<std::uint32_t, 4>& words) {
    state->packedTextureKey = words;
}

const std::array<std::uint32_t, 4>& TextureCache::getPackedTextureKey() const {
    return state->packedTextureKey;
}

}  // namespace orv
