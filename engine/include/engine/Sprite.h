#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace engine {

// A node that shows a rectangle of a texture: a whole picture file, or a frame of a loaded sprite
// sheet. The content size is the frame's untrimmed size, so trimmed frames keep the place and the
// anchor of the full picture. The anchor starts at the centre.
//
// A picture or frame that cannot be found is logged once (by the caches) and leaves an empty
// sprite: it draws nothing and has no size, but behaves as a node in every other way.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // The texture and the whole of it as the rectangle; null empties the sprite.
    virtual void setTexture(Texture* texture);
    // Looks the picture up in the texture cache.
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_; }

    // Shows part of the texture (pixels from its top-left); the content size becomes the
    // rectangle's size and any trim offset is dropped.
    virtual void setTextureRect(const Rect& rect);
    // The same with the untrimmed size the rectangle belongs to (the rectangle sits at its centre).
    void setTextureRect(const Rect& rect, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    const Vec2& getFrameOffset() const { return offset_; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // A name missing from the frame cache is logged once there and leaves the sprite as it is.
    void setSpriteFrame(const std::string& name);
    // The frame now shown (the last one set, or one made for the texture rectangle).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // Mirrors the picture about the vertical (or horizontal) centre line of the content box.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    // Where the texture rectangle is drawn inside the content box (node space).
    Rect getQuadRect() const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity) override;

protected:
    RefPtr<Texture> texture_;
    mutable RefPtr<SpriteFrame> frame_;
    Rect rect_;
    Vec2 offset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
