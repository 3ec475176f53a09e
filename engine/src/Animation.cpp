/*
 * Plays a list of sprite frames on a sprite as an interval action. Animation holds the frames,
 * timing and loop count; Animate spreads all loops over its one duration and turns overall
 * progress into a frame index. The sprite is touched only when that index changes.
 */
#include "engine/Animation.h"

#include <cmath>

#include "engine/Sprite.h"

namespace engine {

Animation* Animation::create() {
    return createObject<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createObject<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    delayPerUnit_ = delayPerUnit;
    setLoops(loops);
    return true;
}

// Null frames are skipped, so the list may be shorter than the one passed in.
void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

Animate* Animate::create(Animation* animation) {
    return createObject<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    return initWithDuration(animation->getDuration() * float(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No valid index is -1, so the first update always sets a frame, even on a repeated run.
    currentFrame_ = -1;
    // Found once: every coin's spin steps each frame.
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->getSpriteFrame() : nullptr;
}

// Puts the original frame back if one was saved at the start. This comes before the base class's
// stop because it still needs target_.
void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_)
        sprite->setSpriteFrame(originalFrame_);
    originalFrame_ = nullptr;
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    Sprite* sprite = target_ ? sprite_ : nullptr;
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const int count = int(frames.size());
    // At t = 1 the fraction within the loop would be 0 and show the first frame again, so the end
    // is pinned to the last one.
    int index = count - 1;
    if (t < 1) {
        // With 4 frames and 2 loops, t = 0.6875 gives loopTime 1.375, 0.375 into the second loop,
        // and 0.375 * 4 = 1.5 selects index 1.
        float loopTime = t * float(animation_->getLoops());
        float intoLoop = loopTime - std::floor(loopTime);
        // A hair of slack so that a frame boundary reached by summed frame times is not missed.
        index = std::min(count - 1, int(intoLoop * float(count) + 1e-4f));
    }
    if (index == currentFrame_) return;
    currentFrame_ = index;
    sprite->setSpriteFrame(frames[size_t(index)]);
}

}  // namespace engine
