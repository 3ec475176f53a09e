#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// What a renderer keeps for a texture it has uploaded (an SDL texture, say). Owned by the texture.
class TextureHandle {
public:
    virtual ~TextureHandle();
};

// A picture in straight-alpha RGBA, 8 bits a channel, rows from the top.
// The pixels stay in memory until a renderer uploads them, so sizes and pixels are known with no
// window; a texture loaded from a file may then drop them and reload them if another renderer needs
// them later.
class Texture : public Ref {
public:
    // Loads a PNG or JPEG by plain path (callers resolve names through TextureCache/FileUtils).
    static Texture* createWithFile(const std::string& path);
    // Takes width * height * 4 bytes.
    static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba);

    bool init(const std::string& path);
    bool init(int width, int height, std::vector<uint8_t> rgba);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // The file it came from; empty for a texture made from pixels.
    const std::string& getPath() const { return path_; }

    // The pixels, reloaded from the file when they were dropped; empty when that fails.
    const std::vector<uint8_t>& getPixels();
    bool hasPixels() const { return !pixels_.empty(); }
    // The colour at (x, y) counted from the top-left corner; transparent black outside.
    Color4B getPixel(int x, int y);
    // Replaces the picture; a renderer's upload is thrown away.
    void setPixels(int width, int height, std::vector<uint8_t> rgba);

    // For renderers: the upload made by the renderer with this id, or null.
    TextureHandle* getHandle(unsigned rendererId) const;
    void setHandle(unsigned rendererId, std::unique_ptr<TextureHandle> handle);
    // Frees the CPU copy once uploaded; only a texture with a file behind it can do so.
    void dropPixelsIfReloadable();

private:
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    std::vector<uint8_t> pixels_;
    unsigned handleOwner_ = 0;
    std::unique_ptr<TextureHandle> handle_;
};

}  // namespace engine
