#pragma once

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/SdlRenderer.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine

namespace render {

// Every channel within `tolerance` of the expected one.
inline bool near(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

// An n x n texture in four blocks: red top-left, green top-right, blue bottom-left, white
// bottom-right, so that a flip, a turn or a wrong source rectangle moves a colour.
inline engine::Texture* quadrantTexture(int n) {
    const engine::Color4B colours[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    const int half = n / 2;
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const engine::Color4B& c = colours[(y < half ? 0 : 2) + (x < half ? 0 : 1)];
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return engine::Texture::createWithPixels(n, n, std::move(rgba));
}

// A software renderer over a surface in memory: draws exactly as the offscreen window does, with no
// video driver at all. Unless `sdlOnly`, the renderer knows the surface and blends the quads it can
// into it by itself, as it does into the window's; with it, SDL draws everything.
class SoftwareTarget {
public:
    SoftwareTarget(int width, int height, bool sdlOnly = false) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        renderer_ = std::make_unique<engine::SdlRenderer>(sdl_, sdlOnly ? nullptr : surface_);
    }
    ~SoftwareTarget() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    bool ok() const { return sdl_ != nullptr; }
    engine::SdlRenderer& renderer() { return *renderer_; }

    // Read back through the renderer, as screenshots are.
    engine::Color4B pixel(int x, int y) const {
        auto pixels = renderer_->readPixels();
        int w = renderer_->getTargetWidth();
        if (pixels.empty() || x < 0 || y < 0 || x >= w || y >= renderer_->getTargetHeight())
            return {0, 0, 0, 0};
        const uint8_t* p = pixels.data() + (size_t(y) * w + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace render
