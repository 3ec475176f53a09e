#include "engine/View.h"

#include <algorithm>

namespace engine {

View* View::create(const std::string& name) {
    return createObject<View>(name);
}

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
    fitted_ = false;
    updateVisibleArea();
}

void View::updateVisibleArea() {
    visibleOrigin_ = Vec2::ZERO;
    viewportOffset_ = Vec2::ZERO;
    bool haveFrame = frameSize_.width > 0 && frameSize_.height > 0;
    if (!hasDesignResolution_) {
        scale_ = 1;
        visibleSize_ = frameSize_;
        return;
    }
    if (!haveFrame) {
        // No window yet: show the design area as it is, and fit once a frame arrives. A frame that
        // shrinks to nothing later (a minimised window) keeps the fit the scene was laid out for.
        scale_ = 1;
        if (!fitted_) visibleSize_ = designSize_;
        return;
    }
    if (!fitted_) {
        if (policy_ == ResolutionPolicy::FIXED_HEIGHT) {
            visibleSize_ =
                Size(frameSize_.width * designSize_.height / frameSize_.height, designSize_.height);
        } else {
            visibleSize_ = Size(designSize_.width, frameSize_.height * designSize_.width / frameSize_.width);
        }
        fitted_ = true;
    }
    // The whole visible area, as large as the frame allows, centred; the spare pixels form bands.
    scale_ = std::min(frameSize_.width / visibleSize_.width, frameSize_.height / visibleSize_.height);
    viewportOffset_ = Vec2((frameSize_.width - visibleSize_.width * scale_) * 0.5f,
                           (frameSize_.height - visibleSize_.height * scale_) * 0.5f);
}

Vec2 View::convertPixelToPoint(const Vec2& pixel) const {
    return {(pixel.x - viewportOffset_.x) / scale_ + visibleOrigin_.x,
            (frameSize_.height - viewportOffset_.y - pixel.y) / scale_ + visibleOrigin_.y};
}

Vec2 View::convertPointToPixel(const Vec2& point) const {
    return {viewportOffset_.x + (point.x - visibleOrigin_.x) * scale_,
            frameSize_.height - viewportOffset_.y - (point.y - visibleOrigin_.y) * scale_};
}

}  // namespace engine
