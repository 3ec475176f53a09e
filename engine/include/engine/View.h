#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

enum class ResolutionPolicy {
    // The whole design width is shown; the visible height follows the frame's proportions.
    FIXED_WIDTH,
    // The whole design height is shown; the visible width follows the frame's proportions.
    FIXED_HEIGHT,
};

// The window's geometry as the game sees it: a frame in pixels, a design resolution in points and
// the visible area that results.
//
// Under FIXED_HEIGHT the scale is frame height / design height, the visible height is the design
// height and the visible width is frame width / scale; FIXED_WIDTH is the converse. The visible
// origin is (0,0): world points run from the bottom-left of the visible area, and the game offsets
// its 960 x 640 design area inside it by itself. The design resolution size stays what was set.
// Until a design resolution is set, one point is one pixel and the visible size is the frame size.
class View : public Ref {
public:
    static View* create(const std::string& name);
    bool init(const std::string& name);

    const std::string& getName() const { return name_; }

    // A backend that owns a window sets this when the window is made or resized.
    virtual void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    const Size& getVisibleSize() const { return visibleSize_; }
    const Vec2& getVisibleOrigin() const { return visibleOrigin_; }
    // Pixels per point.
    float getScale() const { return scale_; }

    // Window pixels (origin top-left, y down) to world points (origin bottom-left, y up), and back.
    Vec2 convertPixelToPoint(const Vec2& pixel) const;
    Vec2 convertPointToPixel(const Vec2& point) const;

private:
    void updateVisibleArea();

    std::string name_;
    Size frameSize_;
    Size designSize_;
    bool hasDesignResolution_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_HEIGHT;
    Size visibleSize_;
    Vec2 visibleOrigin_;
    float scale_ = 1;
};

}  // namespace engine
