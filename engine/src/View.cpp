#include "engine/View.h"

namespace engine {

View* View::create(const std::string& name) { return createObject<View>(name); }

bool View::init(const std::string& name) {
    name_ = name;
    updateVisibleArea();
    return true;
}

void View::setFrameSize(const Size& size) {
    frameSize_ = size;
    updateVisibleArea();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
    hasDesignResolution_ = width > 0 && height > 0;
    updateVisibleArea();
}

void View::updateVisibleArea() {
    visibleOrigin_ = Vec2::ZERO;
    bool haveFrame = frameSize_.width > 0 && frameSize_.height > 0;
    if (!hasDesignResolution_) {
        scale_ = 1;
        visibleSize_ = frameSize_;
        return;
    }
    if (!haveFrame) {
        // No window yet: show the design area as it is.
        scale_ = 1;
        visibleSize_ = designSize_;
        return;
    }
    if (policy_ == ResolutionPolicy::FIXED_HEIGHT) {
        scale_ = frameSize_.height / designSize_.height;
        visibleSize_ = Size(frameSize_.width / scale_, designSize_.height);
    } else {
        scale_ = frameSize_.width / designSize_.width;
        visibleSize_ = Size(designSize_.width, frameSize_.height / scale_);
    }
}

Vec2 View::convertPixelToPoint(const Vec2& pixel) const {
    return {pixel.x / scale_ + visibleOrigin_.x, (frameSize_.height - pixel.y) / scale_ + visibleOrigin_.y};
}

Vec2 View::convertPointToPixel(const Vec2& point) const {
    return {(point.x - visibleOrigin_.x) * scale_, frameSize_.height - (point.y - visibleOrigin_.y) * scale_};
}

}  // namespace engine
