#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

// Where a game thing is and how it moves, in design points and degrees (counter-clockwise).
// A plain body has no shape and contains no point; RectBody adds a rectangle.
class Body : public engine::Ref {
public:
    static Body* create();

    Body() = default;
    ~Body() override = default;

    bool init();
    // Back to the defaults: at the origin, at rest, physical, visible, unrotated, unscaled, centred anchor.
    void initialize();

    virtual bool isRect() const { return rect_; }
    virtual void setRect(bool rect) { rect_ = rect; }
    virtual engine::Vec2 getPosition() const { return position_; }
    virtual void setPosition(const engine::Vec2& position) { position_ = position; }
    // Points per second.
    virtual engine::Vec2 getVelocity() const { return velocity_; }
    virtual void setVelocity(const engine::Vec2& velocity) { velocity_ = velocity; }
    // Degrees per second.
    virtual float getRotationVelocity() const { return rotationVelocity_; }
    virtual void setRotationVelocity(float velocity) { rotationVelocity_ = velocity; }
    virtual bool isPhysical() const { return physical_; }
    virtual void setPhysical(bool physical) { physical_ = physical; }
    virtual bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    virtual int getPriority() const { return priority_; }
    virtual void setPriority(int priority) { priority_ = priority; }
    virtual float getRotation() const { return rotation_; }
    virtual void setRotation(float rotation) { rotation_ = rotation; }
    virtual float getScaleX() const { return scaleX_; }
    virtual float getScaleY() const { return scaleY_; }
    virtual engine::Vec2 getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const engine::Vec2& anchor) { anchorPoint_ = anchor; }
    virtual bool isFlipX() const { return flipX_; }
    virtual void setFlipX(bool flip) { flipX_ = flip; }

    virtual bool contains(const engine::Vec2&) const { return false; }
    // A plain body has no area, so nothing is near it either.
    bool nearby(const engine::Vec2&) const { return false; }

    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    float getScale() const { return scaleX_; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }

    engine::Vec2 getNextPosition(float dt) const;
    float getNextRotation(float dt) const;
    // Moves and turns the body by its velocities over dt seconds.
    void update(float dt);

protected:
    bool rect_ = false;

private:
    engine::Vec2 position_;
    engine::Vec2 velocity_;
    float rotationVelocity_ = 0;
    bool physical_ = true;
    bool visible_ = true;
    int priority_ = 0;
    float rotation_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    engine::Vec2 anchorPoint_{0.5f, 0.5f};
    bool flipX_ = false;
};
