#include "engine/TextureCache.h"

#include "engine/ArtVariant.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
TextureCache* instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!instance) instance = new TextureCache();
    return instance;
}

void TextureCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

namespace {
std::string resolveFile(const std::string& name) {
    if (FileUtils::isAbsolutePath(name)) return FileUtils::isRegularFile(name) ? name : std::string();
    return FileUtils::getInstance()->fullPathForFilename(name);
}
}  // namespace

std::string TextureCache::resolve(const std::string& name) const {
    if (const std::string& variant = getArtVariant(); !variant.empty()) {
        if (std::string path = resolveFile(artVariantName(name, variant)); !path.empty()) return path;
    }
    return resolveFile(name);
}

Texture* TextureCache::addImage(const std::string& name) {
    std::string path = resolve(name);
    if (path.empty()) {
        // insert().second is true only for a new entry, so a missing name is logged once though it
        // is looked up on each call.
        if (reported_.insert(name).second) log("TextureCache: no picture file '%s'", name.c_str());
        return nullptr;
    }
    if (auto found = textures_.find(path); found != textures_.end()) return found->second;
    // A file that failed to load before is not read and decoded again on each request.
    if (reported_.count(path)) return nullptr;
    Texture* texture = Texture::createWithFile(path);
    if (!texture) {
        reported_.insert(path);
        return nullptr;
    }
    textures_[path] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    std::string path = resolve(name);
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            // Erasing invalidates the iterator, so the loop must end here.
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine
