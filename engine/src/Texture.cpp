#include "engine/Texture.h"

#include "engine/ImageFile.h"
#include "engine/Log.h"

namespace engine {

TextureHandle::~TextureHandle() = default;

Texture* Texture::createWithFile(const std::string& path) {
    return createObject<Texture>(path);
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    return createObject<Texture>(width, height, std::move(rgba));
}

bool Texture::init(const std::string& path) {
    if (!decodeImageFile(path, width_, height_, pixels_)) return false;
    path_ = path;
    return true;
}

bool Texture::init(int width, int height, std::vector<uint8_t> rgba) {
    // A 2 x 3 picture must bring exactly 24 bytes; a zero side is accepted with an empty buffer.
    // Nothing is changed when the check fails.
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        log("Texture: %d x %d pixels need %zu bytes, got %zu", width, height,
            size_t(width < 0 ? 0 : width) * size_t(height < 0 ? 0 : height) * 4, rgba.size());
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    return true;
}

const std::vector<uint8_t>& Texture::getPixels() {
    if (pixels_.empty() && !path_.empty() && width_ > 0 && height_ > 0) {
        int w = 0, h = 0;
        std::vector<uint8_t> reloaded;
        // A file that changed size under us would no longer match the frames cut from it.
        if (decodeImageFile(path_, w, h, reloaded) && w == width_ && h == height_)
            pixels_ = std::move(reloaded);
    }
    return pixels_;
}

Color4B Texture::getPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const auto& pixels = getPixels();
    if (pixels.empty()) return Color4B(0, 0, 0, 0);
    const uint8_t* p = pixels.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (!init(width, height, std::move(rgba))) return;
    // A remembered path would let a later reload bring the old file back over these pixels, and
    // the handle was made for the old picture. A refused buffer returns above and leaves all of it
    // untouched.
    path_.clear();
    handle_.reset();
    handleOwner_ = 0;
}

TextureHandle* Texture::getHandle(unsigned rendererId) const {
    return handleOwner_ == rendererId ? handle_.get() : nullptr;
}

void Texture::setHandle(unsigned rendererId, std::unique_ptr<TextureHandle> handle) {
    handle_ = std::move(handle);
    handleOwner_ = handle_ ? rendererId : 0;
}

void Texture::dropPixelsIfReloadable() {
    if (!path_.empty()) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

}  // namespace engine
