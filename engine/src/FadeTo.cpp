/*
 * Fades a node's opacity in a straight line to a given value.
 */
#include "engine/FadeTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}
FadeIn* FadeIn::create(float duration) {
    return createObject<FadeIn>(duration);
}
FadeOut* FadeOut::create(float duration) {
    return createObject<FadeOut>(duration);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so the fade sets out from whatever opacity the node has
    // by then.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 255 to 0 at t = 0.5 the value is 127.5, which lround makes 128.
    float value = float(from_) + (float(to_) - float(from_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
