#pragma once

#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {

// A piece of a texture that a sprite shows. The rectangle is in texture pixels, counted from the
// texture's top-left corner. A trimmed frame remembers the size of the untrimmed picture and how far
// the trimmed centre sits from the untrimmed centre (offset, y up), so that sprites keep the size and
// the anchor of the full picture.
class SpriteFrame : public Ref {
public:
    // The whole texture.
    static SpriteFrame* create(Texture* texture);
    // An untrimmed part of a texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, const Vec2& offset,
                               const Size& originalSize);

    bool init(Texture* texture);
    bool init(Texture* texture, const Rect& rect);
    bool init(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
