#include "TextureStore.h"

#include <SDL_image.h>

#include "orv/base/Log.h"
#include "orv/services/FileUtils.h"

namespace orv {

TextureStore::~TextureStore() {
    clear();
}

const TextureStore::Picture& TextureStore::picture(const std::string& path) {
    auto found = pictures_.find(path);
    if (found != pictures_.end())
        return found->second;
    Picture picture;
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath =
        files->isAbsolutePath(path) ? path : files->fullPathForFilename(path);
    if (SDL_Surface* surface = IMG_Load(fullPath.c_str())) {
        picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        picture.width = surface->w;
        picture.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (!picture.texture)
        ORV_LOG_DEBUG("picture %s not drawable (%s); a grey box stands in", fullPath.c_str(),
                      IMG_GetError());
    return pictures_.emplace(path, picture).first->second;
}

void TextureStore::clear() {
    for (auto& entry : pictures_) {
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
    }
    pictures_.clear();
}

}  // namespace orv
