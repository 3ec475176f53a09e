#include "engine/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <unordered_set>

#include "PixelBlend.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

namespace {
class SdlTextureHandle;
}  // namespace

struct SdlRenderer::Context {
    // Cleared when the SdlRenderer goes; its SDL_Renderer may be gone too by then, and SDL frees
    // the textures of a renderer it destroys, so a texture must not be destroyed a second time.
    SDL_Renderer* renderer = nullptr;
    // The textures holding scaled copies of parts of themselves, those copies' bytes together, and
    // the frame count that dates their use.
    std::unordered_set<SdlTextureHandle*> scaledOwners;
    size_t scaledBytes = 0;
    uint64_t frame = 0;
};

namespace {

std::atomic<unsigned> nextRendererId{1};

// The part of a picture that is not wholly transparent, in texture pixels from the top-left
// (right and bottom exclusive); empty when every pixel is transparent.
struct InkBounds {
    int left = 0, top = 0, right = 0, bottom = 0;
};

InkBounds inkOf(const std::vector<uint8_t>& rgba, int width, int height) {
    InkBounds ink{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + size_t(y) * size_t(width) * 4;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            if (row[size_t(x) * 4 + 3] == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        ink.left = std::min(ink.left, first);
        ink.right = std::max(ink.right, last + 1);
        ink.top = std::min(ink.top, y);
        ink.bottom = y + 1;
    }
    if (ink.right <= ink.left) return InkBounds{};
    return ink;
}

class SdlTextureHandle : public TextureHandle {
public:
    SdlTextureHandle(std::shared_ptr<SdlRenderer::Context> context, SDL_Texture* texture, InkBounds ink)
        : context_(std::move(context)), texture_(texture), ink_(ink) {}
    ~SdlTextureHandle() override {
        for (const auto& entry : scaled_) forget(entry.second);
        context_->scaledOwners.erase(this);
        if (context_->renderer && texture_) SDL_DestroyTexture(texture_);
    }
    SDL_Texture* get() const { return texture_; }
    const InkBounds& ink() const { return ink_; }

    // A software renderer's texture is a picture in memory; its rows, when SDL lets them be read,
    // so that copies a texel to a pixel can be blended without SDL.
    void setPixels(const uint8_t* pixels, int pitch, uint32_t format) {
        pixels_ = pixels, pitch_ = pitch, format_ = format;
    }
    const uint8_t* rows() const { return pixels_; }
    int pitch() const { return pitch_; }
    bool hasPixels() const { return pixels_ != nullptr; }
    uint32_t format() const { return format_; }

    // A part of the picture scaled to w x h pixels, made on first use and kept while there is
    // room among all the copies; null when there is none.
    const std::vector<uint32_t>* scaledCopy(int x, int y, int width, int height, int w, int h);
    // Forgets the copies not drawn since `frame`.
    void dropCopiesUnusedSince(uint64_t frame);

private:
    struct ScaledCopy {
        std::vector<uint32_t> pixels;
        uint64_t lastUse = 0;
    };
    void forget(const ScaledCopy& copy) { context_->scaledBytes -= copy.pixels.size() * 4; }

    std::shared_ptr<SdlRenderer::Context> context_;
    SDL_Texture* texture_;
    InkBounds ink_;
    const uint8_t* pixels_ = nullptr;
    int pitch_ = 0;
    uint32_t format_ = 0;
    std::map<std::array<int, 6>, ScaledCopy> scaled_;
};

// The budget bounds the copies together: a window of another size than the design's would
// otherwise keep a copy of every picture at every size it passed through.
constexpr size_t SCALED_COPY_BUDGET = SdlRenderer::SCALED_COPY_BUDGET;
// One picture at most this big is copied: a backdrop filling a large window, not more.
constexpr size_t SCALED_COPY_LARGEST = 8u << 20;

// Scales a part of a picture (four bytes a pixel, any channel order) by bilinear filtering, as
// SDL's linear scaling does: each target pixel's centre maps to the source, and samples stop at
// the part's edges rather than reaching into neighbours in the atlas.
void scaleBilinear(const uint8_t* pixels, int pitch, int x, int y, int width, int height, int w, int h,
                   uint32_t* out) {
    // 16.16 fixed-point source positions of target columns or rows, and the next texel's weight.
    const auto positions = [](int from, int to) {
        std::vector<std::pair<int, int>> at(static_cast<size_t>(to));
        for (int i = 0; i < to; ++i) {
            const int64_t p = (int64_t(2 * i + 1) * from << 16) / (2 * int64_t(to)) - 32768;
            const int64_t clamped = std::clamp<int64_t>(p, 0, int64_t(from - 1) << 16);
            at[size_t(i)] = {int(clamped >> 16), int((clamped >> 8) & 0xFF)};
        }
        return at;
    };
    const auto columns = positions(width, w), rows = positions(height, h);
    // Two channels at once: bytes 0 and 2, then 1 and 3, each with room for the weights.
    const auto lerp = [](uint32_t a, uint32_t b, uint32_t weight) {
        const uint32_t even = ((a & 0x00FF00FFu) * (256 - weight) + (b & 0x00FF00FFu) * weight) >> 8;
        const uint32_t odd =
            (((a >> 8) & 0x00FF00FFu) * (256 - weight) + ((b >> 8) & 0x00FF00FFu) * weight) >> 8;
        return (even & 0x00FF00FFu) | ((odd & 0x00FF00FFu) << 8);
    };
    for (int j = 0; j < h; ++j) {
        const auto [row, down] = rows[size_t(j)];
        const auto* upper = reinterpret_cast<const uint32_t*>(pixels + size_t(y + row) * size_t(pitch)) + x;
        const auto* lower = reinterpret_cast<const uint32_t*>(
                                pixels + size_t(y + std::min(row + 1, height - 1)) * size_t(pitch)) +
                            x;
        uint32_t* line = out + size_t(j) * size_t(w);
        for (int i = 0; i < w; ++i) {
            const auto [column, across] = columns[size_t(i)];
            const int next = std::min(column + 1, width - 1);
            line[i] = lerp(lerp(upper[column], upper[next], uint32_t(across)),
                           lerp(lower[column], lower[next], uint32_t(across)), uint32_t(down));
        }
    }
}

const std::vector<uint32_t>* SdlTextureHandle::scaledCopy(int x, int y, int width, int height, int w, int h) {
    const std::array<int, 6> key{x, y, width, height, w, h};
    if (auto found = scaled_.find(key); found != scaled_.end()) {
        found->second.lastUse = context_->frame;
        return &found->second.pixels;
    }
    const size_t bytes = size_t(w) * size_t(h) * 4;
    if (bytes > SCALED_COPY_LARGEST || context_->scaledBytes + bytes > SCALED_COPY_BUDGET) return nullptr;
    ScaledCopy& copy = scaled_[key];
    copy.pixels.resize(size_t(w) * size_t(h));
    copy.lastUse = context_->frame;
    scaleBilinear(pixels_, pitch_, x, y, width, height, w, h, copy.pixels.data());
    context_->scaledBytes += bytes;
    context_->scaledOwners.insert(this);
    return &copy.pixels;
}

void SdlTextureHandle::dropCopiesUnusedSince(uint64_t frame) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastUse >= frame) {
            ++it;
            continue;
        }
        forget(it->second);
        it = scaled_.erase(it);
    }
}

uint8_t alphaOf(float opacity) {
    return uint8_t(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), context_(std::make_shared<Context>()), id_(nextRendererId++), surface_(surface) {
    context_->renderer = renderer;
    SDL_RendererInfo info{};
    software_ =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    refreshTargetSize();
}

SdlRenderer::~SdlRenderer() {
    // Textures keep their handles; whichever renderer draws them next uploads them again.
    context_->renderer = nullptr;
}

size_t SdlRenderer::getScaledCopyBytes() const {
    return context_->scaledBytes;
}

void SdlRenderer::setPointScale(float scale, const Vec2& origin, const Vec2& pixelOffset) {
    scale_ = scale > 0 ? scale : 1;
    origin_ = origin;
    pixelOffset_ = pixelOffset;
}

void SdlRenderer::refreshTargetSize() {
    if (!renderer_) return;
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        w = h = 0;
    }
    targetWidth_ = w;
    targetHeight_ = h;
}

Vec2 SdlRenderer::pointToPixel(const Vec2& p) const {
    return {pixelOffset_.x + (p.x - origin_.x) * scale_,
            float(targetHeight_) - pixelOffset_.y - (p.y - origin_.y) * scale_};
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    if (!renderer_) return;
    refreshTargetSize();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    sdlQueued_ = true;
    // Scaled copies not drawn last frame make room when the copies fill their budget.
    if (++context_->frame > 1 && context_->scaledBytes > SCALED_COPY_BUDGET * 3 / 4)
        for (SdlTextureHandle* owner : context_->scaledOwners)
            owner->dropCopiesUnusedSince(context_->frame - 1);
    direct_ = findDirectTarget();
    directFormat_ = 0;
    if (direct_) {
        const SDL_PixelFormat* format = direct_->format;
        if (format->Rmask == 0xFF0000u && format->Gmask == 0xFF00u && format->Bmask == 0xFFu)
            directFormat_ = SDL_PIXELFORMAT_ARGB8888;
        else if (format->Rmask == 0xFFu && format->Gmask == 0xFF00u && format->Bmask == 0xFF0000u)
            directFormat_ = SDL_PIXELFORMAT_ABGR8888;
        if (!directFormat_) direct_ = nullptr;
    }
}

namespace {
// Four-byte pixels whose fourth byte is free for alpha, colours in whole bytes: what the direct
// blend handles.
bool blendableFormat(const SDL_PixelFormat* format) {
    if (!format || format->BytesPerPixel != 4) return false;
    const Uint32 colour = format->Rmask | format->Gmask | format->Bmask;
    const auto byteMask = [](Uint32 mask) {
        return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
    };
    return byteMask(format->Rmask) && byteMask(format->Gmask) && byteMask(format->Bmask) &&
           colour == 0x00FFFFFFu && (format->Amask == 0 || format->Amask == 0xFF000000u);
}
}  // namespace

SDL_Surface* SdlRenderer::findDirectTarget() const {
    if (!software_ || !renderer_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* target = surface_;
    if (!target) {
        // A window's software renderer draws into the window's surface.
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        target = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!target || !target->pixels || SDL_MUSTLOCK(target) || target->w != targetWidth_ ||
        target->h != targetHeight_ || !blendableFormat(target->format))
        return nullptr;
    return target;
}

void SdlRenderer::settleSdl() {
    if (!sdlQueued_) return;
    SDL_RenderFlush(renderer_);
    sdlQueued_ = false;
}

SdlRenderer::PixelRect SdlRenderer::drawableBox() const {
    PixelRect box{0, 0, targetWidth_, targetHeight_};
    if (!clips_.empty()) {
        const PixelRect& clip = clips_.back();
        const int x0 = std::max(0, clip.x), y0 = std::max(0, clip.y);
        const int x1 = std::min(targetWidth_, clip.x + clip.w), y1 = std::min(targetHeight_, clip.y + clip.h);
        box = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    return box;
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    if (!clips_.empty()) {
        log("SdlRenderer: %zu clip(s) still pushed at the end of the frame", clips_.size());
        clips_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (!pendingScreenshot_.empty()) {
        lastScreenshotSaved_ = saveScreenshot(pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    if (presentEnabled_) SDL_RenderPresent(renderer_);
}

uint32_t SdlRenderer::uploadFormat() {
    if (uploadFormat_) return uploadFormat_;
    // Textures in the window's own channel order: the software renderer then blends them with
    // its fast blitter instead of unpacking and repacking every pixel. Without a window (a
    // software renderer over a surface), the pixels' own order.
    uploadFormat_ = SDL_PIXELFORMAT_RGBA32;
    SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    const Uint32 target = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    if (target == SDL_PIXELFORMAT_RGB888 || target == SDL_PIXELFORMAT_ARGB8888)
        uploadFormat_ = SDL_PIXELFORMAT_ARGB8888;
    return uploadFormat_;
}

namespace {
// Corners 0-1 share a row, 0-2 a column: an upright rectangle, whatever its flips.
bool isUpright(const SDL_Vertex (&v)[4]) {
    return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
           v[0].position.x == v[2].position.x && v[1].position.x == v[3].position.x;
}

// Widens the cut texture span [a, b] (within the uncut [from, to]) to at least one texel: the
// software renderer copies whole source pixels, and a backdrop strip stretched from a single row
// cut to the window would otherwise ask for less than one and draw nothing.
void keepOneTexel(float& a, float& b, float from, float to, float texels) {
    const float texel = 1.0f / texels;
    if (std::fabs(b - a) >= texel) return;
    if (std::fabs(to - from) <= texel) {
        a = from, b = to;
        return;
    }
    const float lo = std::min(from, to), hi = std::max(from, to);
    float mid = std::clamp((a + b) / 2, lo + texel / 2, hi - texel / 2);
    const float sign = b >= a ? 1.0f : -1.0f;
    a = mid - sign * texel / 2, b = mid + sign * texel / 2;
}

// Cuts an upright quad to the box, its texture co-ordinates with it. False when nothing of the
// quad can be seen.
bool clipUprightQuad(SDL_Vertex (&v)[4], float left, float top, float right, float bottom, float texW,
                     float texH) {
    if (!isUpright(v)) return true;
    const float x0 = v[0].position.x, x1 = v[1].position.x, y0 = v[0].position.y, y2 = v[2].position.y;
    if (std::max(x0, x1) <= left || std::min(x0, x1) >= right || std::max(y0, y2) <= top ||
        std::min(y0, y2) >= bottom)
        return false;
    if (std::min(x0, x1) >= left && std::max(x0, x1) <= right && std::min(y0, y2) >= top &&
        std::max(y0, y2) <= bottom)
        return true;
    if (x0 == x1 || y0 == y2) return false;
    // Texture co-ordinates follow x along a row and y down a column, so each is cut by itself.
    const float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x, t0 = v[0].tex_coord.y, t2 = v[2].tex_coord.y;
    const auto texAt = [](float p, float p0, float p1, float c0, float c1) {
        return c0 + (p - p0) / (p1 - p0) * (c1 - c0);
    };
    const float cx0 = std::clamp(x0, left, right), cx1 = std::clamp(x1, left, right);
    const float cy0 = std::clamp(y0, top, bottom), cy2 = std::clamp(y2, top, bottom);
    float cu0 = texAt(cx0, x0, x1, u0, u1), cu1 = texAt(cx1, x0, x1, u0, u1);
    float ct0 = texAt(cy0, y0, y2, t0, t2), ct2 = texAt(cy2, y0, y2, t0, t2);
    keepOneTexel(cu0, cu1, u0, u1, texW);
    keepOneTexel(ct0, ct2, t0, t2, texH);
    // Corners 0 and 2 on the first column, 0 and 1 on the first row.
    for (int i = 0; i < 4; ++i) {
        const bool second_column = i == 1 || i == 3, second_row = i >= 2;
        v[i].position = SDL_FPoint{second_column ? cx1 : cx0, second_row ? cy2 : cy0};
        v[i].tex_coord = SDL_FPoint{second_column ? cu1 : cu0, second_row ? ct2 : ct0};
    }
    return true;
}

// Blending a transparent pixel changes nothing, yet the software renderer spends as much on it as
// on any other: a label's picture fills its whole box, mostly around short text. A quad drawn
// upright, unflipped and a texel to a pixel is cut to the ink of its picture and a texel of clear
// border: whole pixels fewer on each side, moved by whole pixels and texels, so every pixel drawn
// stays exactly as it was. False when no ink is left to draw.
bool cutToInk(SDL_Vertex (&v)[4], const TextureQuad& quad, const InkBounds& ink, int texW, int texH) {
    const Rect& src = quad.source;
    if (quad.sourceRotated || quad.flipX || quad.flipY) return true;
    // Corners 0-1 run along the picture's bottom edge, 2-3 along its top, left to right; on screen
    // y grows downwards.
    const float width = v[1].position.x - v[0].position.x;
    const float height = v[0].position.y - v[2].position.y;
    if (!isUpright(v) || width != src.size.width || height != src.size.height) return true;
    const float left = std::max(0.0f, float(ink.left - 1) - src.origin.x);
    const float right = std::max(0.0f, src.getMaxX() - float(ink.right + 1));
    const float top = std::max(0.0f, float(ink.top - 1) - src.origin.y);
    const float bottom = std::max(0.0f, src.getMaxY() - float(ink.bottom + 1));
    if (left + right >= width || top + bottom >= height) return false;
    if (left == 0 && right == 0 && top == 0 && bottom == 0) return true;
    // The software renderer takes whole texels, truncating texture co-ordinates times the
    // texture's size: a quarter texel more on a cut edge keeps it from rounding down to the texel
    // before (an uncut edge stays where it was, which may be the texture's own edge).
    const auto cutAt = [](float edge, float cut) { return cut > 0 ? edge + 0.25f : edge; };
    const float u0 = cutAt(src.origin.x + left, left), u1 = cutAt(src.getMaxX() - right, right);
    const float t0 = cutAt(src.origin.y + top, top), t1 = cutAt(src.getMaxY() - bottom, bottom);
    for (int i = 0; i < 4; ++i) {
        const bool atLeft = i == 0 || i == 2;
        const bool atTop = i >= 2;
        v[i].position.x += atLeft ? left : -right;
        v[i].position.y += atTop ? top : -bottom;
        v[i].tex_coord = SDL_FPoint{(atLeft ? u0 : u1) / float(texW), (atTop ? t0 : t1) / float(texH)};
    }
    return true;
}

// The pixel box drawing may reach, right and bottom exclusive.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The bytes of a target pixel that hold red, green and blue (alpha is always the fourth).
struct ChannelBytes {
    int r = 0, g = 1, b = 2;
};
ChannelBytes channelBytes(const SDL_PixelFormat* format) {
    return ChannelBytes{format->Rshift / 8, format->Gshift / 8, format->Bshift / 8};
}

// Corners whose pixel places fit an int, as the direct draws need; SDL takes any others.
bool placeable(const SDL_Vertex (&v)[4]) {
    for (const SDL_Vertex& corner : v)
        if (!(std::fabs(corner.position.x) < 1e7f && std::fabs(corner.position.y) < 1e7f)) return false;
    return true;
}

uint32_t* targetRow(SDL_Surface* target, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                       size_t(y) * size_t(target->pitch));
}

// An upright quad blended into the target as SDL's copy would place it: corners truncated to whole
// pixels, texture co-ordinates to whole texels. A quad drawn a texel to a pixel is copied from the
// texture itself, a scaled one from a scaled copy of its part of the texture. False when SDL must
// draw it (no room for the copy).
bool copyDirect(SDL_Surface* target, const Box& box, const SDL_Vertex (&v)[4], SdlTextureHandle& handle,
                int texW, int texH) {
    if (!placeable(v)) return false;
    // Corners 0-1 share a row and 0-2 a column; which of each pair is left or top depends on flips.
    const bool left0 = v[0].position.x <= v[1].position.x;
    const SDL_Vertex& left = left0 ? v[0] : v[1];
    const SDL_Vertex& right = left0 ? v[1] : v[0];
    const bool top2 = v[2].position.y <= v[0].position.y;
    const SDL_Vertex& top = top2 ? v[2] : v[0];
    const SDL_Vertex& bottom = top2 ? v[0] : v[2];
    const float ul = left.tex_coord.x * float(texW), ur = right.tex_coord.x * float(texW);
    const float vt = top.tex_coord.y * float(texH), vb = bottom.tex_coord.y * float(texH);
    const float width = right.position.x - left.position.x, height = bottom.position.y - top.position.y;
    // Sizes truncate as SDL's do (a bar shown in part may end between pixels); a hair over keeps a
    // whole size computed a little short whole.
    const int w = int(width + 1e-3f), h = int(height + 1e-3f);
    if (w <= 0 || h <= 0) return true;
    const bool mirrorX = ur < ul, mirrorY = vb < vt;
    // Corners truncate towards zero as SDL's do, also past the target's top or left edge.
    const int dx = int(left.position.x), dy = int(top.position.y);
    const int x0 = std::max(dx, box.x0), x1 = std::min(dx + w, box.x1);
    const int y0 = std::max(dy, box.y0), y1 = std::min(dy + h, box.y1);
    if (x0 >= x1 || y0 >= y1) return true;

    // A hair over, so a texel edge computed a little short still starts on its own texel.
    const auto texel = [](float at) { return int(std::floor(at + 1e-3f)); };
    const uint8_t* pixels = nullptr;
    int pitch = 0, sx = 0, sy = 0;
    if (std::fabs(width - std::fabs(ur - ul)) <= 0.5f && std::fabs(height - std::fabs(vb - vt)) <= 0.5f &&
        w <= texW && h <= texH) {
        pixels = handle.rows(), pitch = handle.pitch();
        sx = std::clamp(texel(std::min(ul, ur)), 0, texW - w);
        sy = std::clamp(texel(std::min(vt, vb)), 0, texH - h);
    } else {
        // A quad reaching far past what shows (a backdrop's edge stretched beyond the window) is
        // better cut by SDL than copied whole.
        if (int64_t(w) * h > 4 * int64_t(x1 - x0) * (y1 - y0)) return false;
        const int u0 = std::clamp(texel(std::min(ul, ur)), 0, texW - 1);
        const int u1 = std::clamp(texel(std::max(ul, ur)), u0 + 1, texW);
        const int t0 = std::clamp(texel(std::min(vt, vb)), 0, texH - 1);
        const int t1 = std::clamp(texel(std::max(vt, vb)), t0 + 1, texH);
        const std::vector<uint32_t>* copy = handle.scaledCopy(u0, t0, u1 - u0, t1 - t0, w, h);
        if (!copy) return false;
        pixels = reinterpret_cast<const uint8_t*>(copy->data()), pitch = w * 4;
    }

    const ChannelBytes bytes = channelBytes(target->format);
    pixelblend::Tint tint;
    tint.lanes[bytes.r] = v[0].color.r;
    tint.lanes[bytes.g] = v[0].color.g;
    tint.lanes[bytes.b] = v[0].color.b;
    tint.lanes[3] = v[0].color.a;
    const int column = x0 - dx;
    const int firstTexel = sx + (mirrorX ? w - 1 - column : column);
    const int count = x1 - x0;
    const auto source = [&](int y) {
        const int row = y - dy;
        return reinterpret_cast<const uint32_t*>(pixels +
                                                 size_t(sy + (mirrorY ? h - 1 - row : row)) * size_t(pitch)) +
               (mirrorX ? firstTexel - (count - 1) : firstTexel);
    };
    for (int y = y0; y < y1; ++y) {
        // Rows of a big atlas lie far apart, where the processor does not guess the next one:
        // ask for the rows ahead while this one is blended.
        if (y + 2 < y1) {
            const char* ahead = reinterpret_cast<const char*>(source(y + 2));
            for (int offset = 0; offset < count * 4; offset += 64) __builtin_prefetch(ahead + offset);
            __builtin_prefetch(reinterpret_cast<const char*>(targetRow(target, y + 2) + x0), 1);
        }
        const uint32_t* src = source(y) + (mirrorX ? count - 1 : 0);
        pixelblend::blendRow(targetRow(target, y) + x0, src, count, tint, mirrorX);
    }
    return true;
}

// An upright rectangle filled as SDL's would be: its corner and its size each truncated towards
// zero.
bool fillDirect(SDL_Surface* target, const Box& box, const SDL_Vertex (&v)[4], const Color4B& color) {
    if (!placeable(v)) return false;
    const float left = std::min(v[0].position.x, v[1].position.x);
    const float top = std::min(v[0].position.y, v[2].position.y);
    const int dx = int(left), dy = int(top);
    const int w = int(std::fabs(v[1].position.x - v[0].position.x));
    const int h = int(std::fabs(v[0].position.y - v[2].position.y));
    const int x0 = std::max(dx, box.x0), x1 = std::min(dx + w, box.x1);
    const int y0 = std::max(dy, box.y0), y1 = std::min(dy + h, box.y1);
    if (x0 >= x1 || y0 >= y1) return true;
    const ChannelBytes bytes = channelBytes(target->format);
    uint8_t colour[4];
    colour[bytes.r] = color.r;
    colour[bytes.g] = color.g;
    colour[bytes.b] = color.b;
    colour[3] = color.a;
    for (int y = y0; y < y1; ++y) pixelblend::fillRow(targetRow(target, y) + x0, x1 - x0, colour);
    return true;
}
}  // namespace

void SdlRenderer::drawTexture(const TextureQuad& quad) {
    Texture* texture = quad.texture;
    if (!renderer_ || !texture || quad.opacity <= 0) return;
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
    int texW = texture->getPixelsWide();
    int texH = texture->getPixelsHigh();
    if (texW <= 0 || texH <= 0) return;

    auto* handle = static_cast<SdlTextureHandle*>(texture->getHandle(id_));
    if (!handle) {
        const auto& pixels = texture->getPixels();
        if (pixels.empty()) return;
        const Uint32 format = uploadFormat();
        // A software renderer's streaming texture is a plain picture in memory that can be read
        // (a static one may be packed into runs).
        SDL_Texture* sdlTexture =
            SDL_CreateTexture(renderer_, format,
                              software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, texW, texH);
        if (!sdlTexture) {
            log("SdlRenderer: cannot upload a %dx%d texture: %s", texW, texH, SDL_GetError());
            return;
        }
        if (format == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(sdlTexture, nullptr, pixels.data(), texW * 4);
        } else {
            // A band of rows at a time: a whole converted copy of a big sheet would raise the peak.
            const int band = std::max(1, std::min(texH, (1 << 20) / (texW * 4)));
            std::vector<uint8_t> converted(size_t(band) * size_t(texW) * 4);
            for (int y = 0; y < texH; y += band) {
                const int rows = std::min(band, texH - y);
                SDL_ConvertPixels(texW, rows, SDL_PIXELFORMAT_RGBA32,
                                  pixels.data() + size_t(y) * size_t(texW) * 4, texW * 4, format,
                                  converted.data(), texW * 4);
                const SDL_Rect area{0, y, texW, rows};
                SDL_UpdateTexture(sdlTexture, &area, converted.data(), texW * 4);
            }
        }
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
        auto owned = std::make_unique<SdlTextureHandle>(context_, sdlTexture, inkOf(pixels, texW, texH));
        handle = owned.get();
        void* rows = nullptr;
        int pitch = 0;
        if (software_ && SDL_LockTexture(sdlTexture, nullptr, &rows, &pitch) == 0) {
            // Unlocking a software texture leaves its picture where it is.
            SDL_UnlockTexture(sdlTexture);
            handle->setPixels(static_cast<const uint8_t*>(rows), pitch, format);
        }
        texture->setHandle(id_, std::move(owned));
        texture->dropPixelsIfReloadable();
    }

    // The four corners of the quad: bottom-left, bottom-right, top-left, top-right. (s, t) is the
    // position in the picture as shown, from its top-left, after flipping.
    const Vec2 local[4] = {
        {0, 0}, {quad.size.width, 0}, {0, quad.size.height}, {quad.size.width, quad.size.height}};
    const float picS[4] = {0, 1, 0, 1};
    const float picT[4] = {1, 1, 0, 0};
    const Rect& src = quad.source;
    SDL_Color color{quad.color.r, quad.color.g, quad.color.b, alphaOf(quad.opacity)};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 pixel = pointToPixel(quad.transform.apply(local[i]));
        float s = quad.flipX ? 1 - picS[i] : picS[i];
        float t = quad.flipY ? 1 - picT[i] : picT[i];
        float u, v;
        if (quad.sourceRotated) {
            // Stored turned a quarter clockwise: the picture's top edge runs down the region's right.
            u = src.origin.x + (1 - t) * src.size.width;
            v = src.origin.y + s * src.size.height;
        } else {
            u = src.origin.x + s * src.size.width;
            v = src.origin.y + t * src.size.height;
        }
        vertices[i].position = SDL_FPoint{pixel.x, pixel.y};
        vertices[i].color = color;
        vertices[i].tex_coord = SDL_FPoint{u / float(texW), v / float(texH)};
    }
    if (software_ && !cutToInk(vertices, quad, handle->ink(), texW, texH)) return;
    if (direct_ && handle->hasPixels() && handle->format() == directFormat_ && !quad.sourceRotated &&
        isUpright(vertices)) {
        settleSdl();
        const PixelRect area = drawableBox();
        if (copyDirect(direct_, Box{area.x, area.y, area.x + area.w, area.y + area.h}, vertices, *handle,
                       texW, texH))
            return;
    }
    sdlQueued_ = true;
    static const int indices[6] = {0, 1, 2, 2, 1, 3};
    if (quad.sourceRotated) {
        // SDL's software renderer turns a two-triangle rectangle into a plain copy with flips,
        // which cannot express a quarter turn of the source; one triangle at a time avoids that.
        SDL_RenderGeometry(renderer_, handle->get(), vertices, 4, indices, 3);
        SDL_RenderGeometry(renderer_, handle->get(), vertices, 4, indices + 3, 3);
    } else {
        // An upright quad far larger than the target (a backdrop reaching past the window) would
        // make the software renderer scale the whole of it into a scratch picture first: cut it
        // to what can be seen.
        float left = 0, top = 0, right = float(targetWidth_), bottom = float(targetHeight_);
        if (!clips_.empty()) {
            const PixelRect& clip = clips_.back();
            left = float(clip.x), top = float(clip.y);
            right = float(clip.x + clip.w), bottom = float(clip.y + clip.h);
        }
        // A pixel of slack each way, so rounding at the cut never leaves an edge row unpainted.
        if (!clipUprightQuad(vertices, left - 2, top - 2, right + 2, bottom + 2, float(texW), float(texH)))
            return;
        SDL_RenderGeometry(renderer_, handle->get(), vertices, 4, indices, 6);
    }
}

void SdlRenderer::fillRect(const AffineTransform& transform, const Size& size, const Color4B& color) {
    if (!renderer_ || color.a == 0) return;
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
    const Vec2 local[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 pixel = pointToPixel(transform.apply(local[i]));
        vertices[i].position = SDL_FPoint{pixel.x, pixel.y};
        vertices[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        vertices[i].tex_coord = SDL_FPoint{0, 0};
    }
    if (direct_ && isUpright(vertices)) {
        settleSdl();
        const PixelRect area = drawableBox();
        if (fillDirect(direct_, Box{area.x, area.y, area.x + area.w, area.y + area.h}, vertices, color))
            return;
    }
    sdlQueued_ = true;
    static const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void SdlRenderer::fillTriangles(const Vec2* points, size_t count, const Color4B& color) {
    count -= count % 3;
    if (!renderer_ || color.a == 0 || count == 0) return;
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
    std::vector<SDL_Vertex> vertices(count);
    for (size_t i = 0; i < count; ++i) {
        const Vec2 pixel = pointToPixel(points[i]);
        vertices[i].position = SDL_FPoint{pixel.x, pixel.y};
        vertices[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        vertices[i].tex_coord = SDL_FPoint{0, 0};
    }
    sdlQueued_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), int(count), nullptr, 0);
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    Vec2 a = pointToPixel(worldRect.origin);
    Vec2 b = pointToPixel(Vec2(worldRect.getMaxX(), worldRect.getMaxY()));
    int x0 = int(std::lround(std::min(a.x, b.x)));
    int x1 = int(std::lround(std::max(a.x, b.x)));
    int y0 = int(std::lround(std::min(a.y, b.y)));
    int y1 = int(std::lround(std::max(a.y, b.y)));
    if (!clips_.empty()) {
        const PixelRect& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    clips_.push_back(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) {
        log("SdlRenderer: popClip without a pushed clip");
        return;
    }
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty clip is still set (drawing is skipped as well), so nothing leaks through it.
    const PixelRect& clip = clips_.back();
    SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

std::vector<uint8_t> SdlRenderer::readPixels() const {
    std::vector<uint8_t> pixels;
    if (!renderer_ || targetWidth_ <= 0 || targetHeight_ <= 0) return pixels;
    pixels.resize(size_t(targetWidth_) * size_t(targetHeight_) * 4);
    SDL_Rect all{0, 0, targetWidth_, targetHeight_};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, pixels.data(), targetWidth_ * 4) != 0) {
        log("SdlRenderer: cannot read the frame: %s", SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

bool SdlRenderer::saveScreenshot(const std::string& path) const {
    std::vector<uint8_t> pixels = readPixels();
    if (pixels.empty()) {
        log("SdlRenderer: no frame to save as %s", path.c_str());
        return false;
    }
    // The screen has no transparency; the picture should look like what a player sees.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), targetWidth_, targetHeight_, 32,
                                                              targetWidth_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("SdlRenderer: cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) log("SdlRenderer: cannot save %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
