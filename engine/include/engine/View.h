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
// The visible area is chosen once, when the design resolution is set (or when the first frame
// arrives after it): under FIXED_HEIGHT the visible height is the design height and the visible
// width follows the frame's proportions; FIXED_WIDTH is the converse. A window opened at its size
// therefore shows the visible area edge to edge. When the frame changes later (a live resize,
// maximise, fullscreen) the visible area stays as it was: it is scaled uniformly to fit the new
// frame and centred in it (letterbox), so every layout made for it stays valid and touches map
// back through the same transform. Setting the design resolution again chooses afresh.
//
// The visible origin is (0,0): world points run from the bottom-left of the visible area, and the
// game offsets its 960 x 640 design area inside it by itself. Until a design resolution is set,
// one point is one pixel and the visible size is the frame size.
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
    // Pixels between the frame's edges and the visible area's: x on the left and on the right, y
    // at the bottom and at the top. Zero until the frame's proportions leave the fitted ones.
    const Vec2& getViewportOffset() const { return viewportOffset_; }

    // Window pixels (origin top-left, y down) to world points (origin bottom-left, y up), and back.
    Vec2 convertPixelToPoint(const Vec2& pixel) const;
    Vec2 convertPointToPixel(const Vec2& point) const;

private:
    void updateVisibleArea();

    std::string name_;
    Size frameSize_;
    Size designSize_;
    bool hasDesignResolution_ = false;
    // Whether the visible area has been chosen for the current design resolution.
    bool fitted_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_HEIGHT;
    Size visibleSize_;
    Vec2 visibleOrigin_;
    Vec2 viewportOffset_;
    float scale_ = 1;
};

}  // namespace engine
