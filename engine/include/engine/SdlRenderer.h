#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// Draws the node tree with an SDL_Renderer: a window's renderer, or a software renderer over a
// surface for tests and screenshots without a display.
//
// World points map to target pixels as pixel = offset + (point - origin) * scale with y flipped, so
// the bottom-left of the visible area sits `offset` pixels in from the bottom-left of the target
// (zero unless the window is letterboxed). Textures are uploaded on
// first draw and the SDL texture is kept in the Texture's handle slot; colours are straight alpha.
//
// On a software renderer, pictures drawn upright a texel to a pixel and upright rectangles are
// blended straight into the target's pixels (SDL's own blitters are several times slower, and far
// slower still for tinted or faded pictures); everything else goes through SDL.
class SdlRenderer : public Renderer {
public:
    // Does not take ownership; the SDL_Renderer must outlive every frame drawn through this object.
    // Uploaded textures notice when this object goes away and do not touch the SDL_Renderer again.
    // `surface` is what a software renderer made with SDL_CreateSoftwareRenderer draws into (SDL
    // cannot tell); a window's software renderer finds its window's surface itself.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    unsigned getId() const { return id_; }

    // Pixels per point, the world point shown at the visible area's bottom-left, and how far that
    // corner sits from the target's bottom-left in pixels (the letterbox band; see View).
    void setPointScale(float scale, const Vec2& origin = Vec2::ZERO, const Vec2& pixelOffset = Vec2::ZERO);
    // The target's size in pixels (window or render target), read again at every beginFrame.
    int getTargetWidth() const { return targetWidth_; }
    int getTargetHeight() const { return targetHeight_; }

    void beginFrame(const Color4B& clearColor) override;
    void endFrame() override;
    void drawTexture(const TextureQuad& quad) override;
    void fillRect(const AffineTransform& transform, const Size& size, const Color4B& color) override;
    void fillTriangles(const Vec2* points, size_t count, const Color4B& color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    Vec2 pointToPixel(const Vec2& worldPoint) const override;
    float getPixelScale() const override { return scale_; }

    // A software renderer draws a scaled upright quad from a copy of its part of the picture at the
    // size drawn, kept while it is drawn; all the copies together stay within the budget (a quad
    // that finds no room goes through SDL).
    static constexpr size_t SCALED_COPY_BUDGET = size_t(24) << 20;
    size_t getScaledCopyBytes() const;

    // Whether endFrame presents the frame; off for renderers that only draw into memory.
    void setPresentEnabled(bool present) { presentEnabled_ = present; }

    // The target's pixels as straight RGBA rows from the top; empty when SDL cannot read them.
    std::vector<uint8_t> readPixels() const;
    // Saves the target as an opaque PNG now; false (and a log line) on failure.
    bool saveScreenshot(const std::string& path) const;
    // Saves the next frame that ends, just before it is presented (presenting may discard it).
    void requestScreenshot(const std::string& path) { pendingScreenshot_ = path; }
    bool hasPendingScreenshot() const { return !pendingScreenshot_.empty(); }
    // Whether the last requested screenshot was written.
    bool lastScreenshotSaved() const { return lastScreenshotSaved_; }

    // Shared with uploaded textures so that they know whether the SDL_Renderer is still theirs.
    struct Context;

private:
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    void applyClip();
    // The target's pixels when this frame may blend into them directly, else null.
    SDL_Surface* findDirectTarget() const;
    // Before drawing into the pixels: what SDL still has queued must land first.
    void settleSdl();
    // The pixel box drawing may touch now: the clip, cut to the target.
    PixelRect drawableBox() const;
    // The pixel format textures are uploaded in (an SDL_PixelFormatEnum), chosen on first upload.
    uint32_t uploadFormat();
    void refreshTargetSize();

    SDL_Renderer* renderer_;
    std::shared_ptr<Context> context_;
    unsigned id_;
    float scale_ = 1;
    Vec2 origin_;
    Vec2 pixelOffset_;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    std::vector<PixelRect> clips_;
    bool presentEnabled_ = true;
    std::string pendingScreenshot_;
    bool lastScreenshotSaved_ = false;
    uint32_t uploadFormat_ = 0;
    // SDL's software renderer, which blends every pixel of a quad on the processor.
    bool software_ = false;
    SDL_Surface* surface_ = nullptr;
    // This frame's target for direct blending, and whether SDL may hold draws not yet made.
    SDL_Surface* direct_ = nullptr;
    // The texture format (an SDL_PixelFormatEnum) whose colour bytes sit as the target's do.
    uint32_t directFormat_ = 0;
    bool sdlQueued_ = false;
};

}  // namespace engine
