#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

// Loads each picture file once. Names resolve through FileUtils, to the chosen art variant's file
// of the name first where there is one (ArtVariant.h); a name that cannot be found or read is
// logged once and gives null.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    Texture* addImage(const std::string& name);
    // The texture already loaded for a name, without loading it.
    Texture* getTextureForKey(const std::string& name) const;
    void removeTexture(Texture* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::string resolve(const std::string& name) const;

    std::map<std::string, RefPtr<Texture>> textures_;  // by full path
    std::set<std::string> reported_;
};

}  // namespace engine
