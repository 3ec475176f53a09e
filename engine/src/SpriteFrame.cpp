/*
 * Describes a picture inside a texture: its rectangle, the offset left by trimming and the size
 * before trimming. The shorter init forms fill in defaults and pass on to the longest, which does
 * the checking.
 */
#include "engine/SpriteFrame.h"

#include "engine/Log.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture) {
    return createObject<SpriteFrame>(texture);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    return createObject<SpriteFrame>(texture, rect);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const Vec2& offset,
                                 const Size& originalSize) {
    return createObject<SpriteFrame>(texture, rect, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture) {
    // Tested here too, because the next line already asks the texture for its size.
    if (!texture) return false;
    return init(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool SpriteFrame::init(Texture* texture, const Rect& rect) {
    return init(texture, rect, Vec2::ZERO, rect.size);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize) {
    if (!texture) return false;
    const Size full = texture->getContentSize();
    // A rectangle may touch the texture's edges or be empty, but not reach past them: on a 64 x 64
    // texture, x = 32 with width 32 passes and width 33 fails. Fields are set after the checks, so
    // a refused init changes none.
    if (rect.origin.x < 0 || rect.origin.y < 0 || rect.size.width < 0 || rect.size.height < 0 ||
        rect.getMaxX() > full.width || rect.getMaxY() > full.height) {
        log("SpriteFrame: rectangle (%g, %g, %g, %g) lies outside the %g x %g texture", rect.origin.x,
            rect.origin.y, rect.size.width, rect.size.height, full.width, full.height);
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

}  // namespace engine
