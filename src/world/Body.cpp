/*
 * Holds a body's motion state and advances it linearly; initialize() resets that state but leaves
 * rect_ alone.
 */
#include "world/Body.h"

Body* Body::create() {
    return engine::createObject<Body>();
}

bool Body::init() {
    initialize();
    return true;
}

void Body::initialize() {
    position_ = engine::Vec2::ZERO;
    velocity_ = engine::Vec2::ZERO;
    rotationVelocity_ = 0;
    physical_ = true;
    visible_ = true;
    priority_ = 0;
    rotation_ = 0;
    scaleX_ = 1;
    scaleY_ = 1;
    anchorPoint_ = {0.5f, 0.5f};
    flipX_ = false;
}

engine::Vec2 Body::getNextPosition(float dt) const {
    return getPosition() + getVelocity() * dt;
}

float Body::getNextRotation(float dt) const {
    return getRotation() + getRotationVelocity() * dt;
}

// Rotation isn't wrapped: 350 degrees turning at 20 per second stands at 370 after one second.
void Body::update(float dt) {
    const engine::Vec2 next = getNextPosition(dt);
    const float nextRotation = getNextRotation(dt);
    setPosition(next);
    setRotation(nextRotation);
}
