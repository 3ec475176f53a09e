#pragma once

#include "engine/Layer.h"
#include "engine/TouchListener.h"

namespace engine {

class Touch;

// A window of `viewSize` onto a larger container node. The container sits inside the view with
// its bottom-left corner at the content offset; offsets from the minimum (the container's far
// corner at the view's far corner) to the maximum (0, 0) show it edge to edge. Drawing is clipped
// to the view.
//
// With touch scrolling on, a finger that comes down inside the shown view drags the container
// along the scroll direction, kept within the offsets. Offsets set from code are not limited
// unless bouncing is turned off.
class ScrollView : public Layer {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool init(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }

    // Replaces the container (a new empty node for null); it becomes a child at offset (0, 0).
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // Animated: the container glides there in a short time; a new offset cancels the glide.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }

    // Whether any of the node's box shows through the view (edges touching count).
    bool isNodeVisible(const Node* node) const;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isDragging() const { return dragging_; }

    // Points the container moves for one notch of the mouse wheel.
    static constexpr float WHEEL_STEP = 40;
    // Moves the container as a wheel turned over the view does (see TouchListener::onWheel), within
    // the offsets; false when the point is outside the shown view or there is nothing to move.
    bool scrollByWheel(const Vec2& location, const Vec2& steps);
    // Brings the node (inside the container) into view along the scroll direction, with the least
    // move; false when it is already there or not in the container.
    bool scrollToShow(const Node* node);

    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }

    // The view in world points.
    Rect getViewRect() const;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) override;

    static constexpr float GLIDE_DURATION = 0.15f;

private:
    Vec2 clamped(const Vec2& offset) const;
    void registerTouches();
    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);

    static constexpr int GLIDE_TAG = 0x5C0;

    Size viewSize_;
    RefPtr<Node> container_;
    Direction direction_ = Direction::BOTH;
    bool touchEnabled_ = true;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    int dragTouchId_ = 0;
    RefPtr<TouchListener> listener_;
};

}  // namespace engine
