/*
 * Draws a rectangle of a texture as a node, allowing for pictures whose empty border was trimmed
 * away. The picture is held as texture_, rect_ and offset_, while the content size is that of the
 * untrimmed picture, so layout does not depend on the trimming. The create and init variants end
 * in setTextureRect or setSpriteFrame, which keep these values in step. frame_ caches a
 * SpriteFrame for the same picture and must be dropped or replaced when they change. draw places
 * the trimmed part through getQuadRect.
 */
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createObject<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    return createObjectWith<Sprite>([&](Sprite& sprite) { return sprite.initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createObjectWith<Sprite>([&](Sprite& sprite) { return sprite.initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createObjectWith<Sprite>([&](Sprite& sprite) { return sprite.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createObjectWith<Sprite>([&](Sprite& sprite) { return sprite.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createObjectWith<Sprite>([&](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createObjectWith<Sprite>([&](Sprite& sprite) { return sprite.initWithSpriteFrameName(name); });
}

// Sets the anchor to the centre. The other init methods call this by its qualified name, so a
// subclass's override is not run from them.
bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!Sprite::init()) return false;
    // A missing picture is reported by the cache; the sprite stays empty.
    setTexture(TextureCache::getInstance()->addImage(file));
    return true;
}

// A missing picture still gives a valid sprite: the rectangle is not applied and draw returns
// early for want of a texture.
bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    if (!Sprite::init()) return false;
    if (Texture* texture = TextureCache::getInstance()->addImage(file)) {
        // Set directly, as setTexture would first select the whole picture and size the node to
        // it.
        texture_ = texture;
        setTextureRect(rect);
    }
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!Sprite::init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!Sprite::init()) return false;
    texture_ = texture;
    // Without a texture the rectangle is emptied, so the content size becomes zero as well.
    setTextureRect(texture ? rect : Rect::ZERO);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Sprite::init()) return false;
    if (frame) setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (!Sprite::init()) return false;
    // A missing frame is reported once by the cache; the sprite stays empty.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        setSpriteFrame(frame);
    return true;
}

// Shows the whole texture; null empties the sprite. The old rectangle, offset and frame are
// dropped in either case.
void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
    // An untrimmed picture: the node is exactly as large as the rectangle.
    setTextureRect(rect, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, const Size& untrimmedSize) {
    rect_ = rect;
    offset_ = Vec2::ZERO;
    // The cached frame describes the former picture; getSpriteFrame builds a new one when asked.
    frame_ = nullptr;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null leaves the current picture in place, so setting a frame by an unknown name changes
    // nothing.
    if (!frame) return;
    // Holds the frame until frame_ takes it over, in case the caller has no lasting reference.
    RefPtr<SpriteFrame> keep = frame;
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    offset_ = frame->getOffset();
    setContentSize(frame->getOriginalSize());
    frame_ = frame;
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// Made on first request from the current values and then kept, so repeated calls return the same
// object. Without a texture the result is null.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!frame_ && texture_) frame_ = SpriteFrame::create(texture_, rect_, offset_, contentSize_);
    return frame_;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == frame_.get()) return true;
    // A different frame object also counts as displayed if it has the same texture, rectangle and
    // offset.
    return frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->getOffset() == offset_;
}

Rect Sprite::getQuadRect() const {
    // The trimmed rectangle's centre sits `offset` away from the centre of the untrimmed box; a
    // mirrored picture mirrors that offset too.
    float offsetX = flippedX_ ? -offset_.x : offset_.x;
    float offsetY = flippedY_ ? -offset_.y : offset_.y;
    // For a 100 x 100 content size, a 60 x 40 rectangle and offset (10, -5), the corner lies at
    // (20 + 10, 30 - 5) = (30, 25). Flipped along x it moves to 20 - 10 = 10.
    return Rect((contentSize_.width - rect_.size.width) / 2 + offsetX,
                (contentSize_.height - rect_.size.height) / 2 + offsetY, rect_.size.width, rect_.size.height);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || opacity <= 0) return;
    Rect quadRect = getQuadRect();
    TextureQuad quad;
    quad.texture = texture_;
    quad.source = rect_;
    // The translation acts first, in the sprite's own space, and the world transform then carries
    // the shifted corner along.
    quad.transform = worldTransform * AffineTransform::translation(quadRect.origin.x, quadRect.origin.y);
    quad.size = quadRect.size;
    quad.color = getDisplayedColor();
    quad.opacity = opacity;
    // The flags mirror the picture inside its quad; the quad's own place was already mirrored in
    // getQuadRect.
    quad.flipX = flippedX_;
    quad.flipY = flippedY_;
    renderer.drawTexture(quad);
}

}  // namespace engine
