#include "engine/ScrollView.h"

#include <algorithm>

#include "Stage.h"
#include "engine/MoveBy.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

ScrollView* ScrollView::create() {
    return createObject<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createObject<ScrollView>(viewSize, container);
}

bool ScrollView::init() {
    return init(Size(200, 200), nullptr);
}

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    setContainer(container);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    setContentSize(size);
}

// A null container becomes an empty node, so after init the other methods can use container_
// without a check. The new container starts at offset zero.
void ScrollView::setContainer(Node* container) {
    // The counted reference keeps the node alive while it is taken from its old parent, before
    // addChild gives it a new one.
    RefPtr<Node> next = container ? container : Node::create();
    if (next == container_) return;
    if (container_) removeChild(container_, true);
    container_ = next;
    next->removeFromParentAndCleanup(false);
    // Placed by its bottom-left corner, whatever kind of node it is.
    next->setIgnoreAnchorPointForPosition(false);
    next->setAnchorPoint(Vec2::ZERO);
    next->setPosition(Vec2::ZERO);
    addChild(next);
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// The offset at which the container's right and top edges meet the view's. A view 200 wide over a
// container 500 wide gives 200 - 500 = -300; at scale 0.5 it gives 200 - 250 = -50.
Vec2 ScrollView::minContainerOffset() const {
    const Size& size = container_->getContentSize();
    return Vec2(viewSize_.width - size.width * container_->getScaleX(),
                viewSize_.height - size.height * container_->getScaleY());
}

Vec2 ScrollView::clamped(const Vec2& offset) const {
    // std::clamp needs a lower bound no greater than the upper one, hence the min on each axis
    // below.
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // A container smaller than the view stays at the maximum.
    return Vec2(std::clamp(offset.x, std::min(lo.x, hi.x), hi.x),
                std::clamp(offset.y, std::min(lo.y, hi.y), hi.y));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, GLIDE_DURATION);
        return;
    }
    // A glide left running would overwrite the new position at its next step.
    container_->stopActionByTag(GLIDE_TAG);
    // A bounceable view takes the offset as given, even beyond the limits. Drags are clamped in
    // either case.
    container_->setPosition(bounceable_ ? offset : clamped(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    container_->stopActionByTag(GLIDE_TAG);
    Action* glide = MoveTo::create(duration, bounceable_ ? offset : clamped(offset));
    // The tag is how a later offset or touch finds this glide and stops it, leaving the
    // container's other actions alone.
    glide->setTag(GLIDE_TAG);
    container_->runAction(glide);
}

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().apply(Rect(Vec2::ZERO, viewSize_));
}

// Tests whether the node's box meets the view's, both in world space. The bounding box is in the
// parent's space, so the parent's transform is applied; a node without a parent is taken as it
// stands. The node's own visibility flag is not looked at.
bool ScrollView::isNodeVisible(const Node* node) const {
    if (!node) return false;
    Rect box = node->getBoundingBox();
    if (const Node* parent = node->getParent()) box = parent->getNodeToWorldTransform().apply(box);
    return getViewRect().intersectsRect(box);
}

void ScrollView::setTouchEnabled(bool enabled) {
    // Returning on an unchanged value keeps a second listener from being registered over the
    // first.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    dragging_ = false;
    // If the view is not running yet, onEnter registers the listener later.
    if (enabled && isRunning()) {
        registerTouches();
    } else if (!enabled && listener_) {
        TouchDispatcher::getInstance()->removeListener(listener_);
        listener_ = nullptr;
    }
}

void ScrollView::registerTouches() {
    listener_ = TouchListener::create();
    listener_->onTouchesBegan = [this](const std::vector<Touch*>& touches) { touchesBegan(touches); };
    listener_->onTouchesMoved = [this](const std::vector<Touch*>& touches) { touchesMoved(touches); };
    listener_->onTouchesEnded = [this](const std::vector<Touch*>& touches) { touchesEnded(touches); };
    listener_->onTouchesCancelled = [this](const std::vector<Touch*>& touches) { touchesEnded(touches); };
    listener_->onWheel = [this](const Vec2& location, const Vec2& steps) {
        return scrollByWheel(location, steps);
    };
    TouchDispatcher::getInstance()->addListener(listener_, this);
}

void ScrollView::onEnter() {
    Layer::onEnter();
    // Leaving the stage drops the listener; each entry brings a new one.
    if (touchEnabled_) registerTouches();
}

void ScrollView::onExit() {
    // The end of the touch may not reach a view that has left, and a drag still marked as active
    // would block new ones in touchesBegan.
    dragging_ = false;
    listener_ = nullptr;
    Layer::onExit();
}

void ScrollView::touchesBegan(const std::vector<Touch*>& touches) {
    // One finger drags at a time; others that land meanwhile are ignored.
    if (dragging_ || direction_ == Direction::NONE || !shownOnStage(this)) return;
    const Rect view = getViewRect();
    for (Touch* touch : touches) {
        if (view.containsPoint(touch->getLocation())) {
            dragging_ = true;
            dragTouchId_ = touch->getId();
            // Touching the view halts a glide where it is, and the drag goes on from there.
            container_->stopActionByTag(GLIDE_TAG);
            return;
        }
    }
}

void ScrollView::touchesMoved(const std::vector<Touch*>& touches) {
    if (!dragging_) return;
    for (Touch* touch : touches) {
        if (touch->getId() != dragTouchId_) continue;
        // The finger's move in world points, brought into our own (scaled or turned) space.
        const AffineTransform toLocal = getWorldToNodeTransform();
        // In a view scaled by 2, a finger's move of 10 world points shifts the container by 5,
        // which shows as 10 on the stage.
        const Vec2 delta = toLocal.applyToVector(touch->getDelta());
        const Vec2 from = container_->getPosition();
        // Both axes are clamped here, but a locked axis takes its value from `from` below, so a
        // drag does not pull it back into range.
        const Vec2 to = clamped(from + delta);
        // Only the axes the view scrolls along move (and are held within the offsets).
        const bool alongX = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
        const bool alongY = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
        container_->setPosition(Vec2(alongX ? to.x : from.x, alongY ? to.y : from.y));
    }
}

void ScrollView::touchesEnded(const std::vector<Touch*>& touches) {
    // The dragging_ test matters because dragTouchId_ keeps its old value after a drag. The
    // container stays where the finger left it.
    for (Touch* touch : touches)
        if (dragging_ && touch->getId() == dragTouchId_) dragging_ = false;
}

bool ScrollView::scrollByWheel(const Vec2& location, const Vec2& steps) {
    if (direction_ == Direction::NONE || !shownOnStage(this) || !getViewRect().containsPoint(location))
        return false;
    const bool alongX = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
    const bool alongY = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
    // A plain wheel over a view that only scrolls sideways turns it sideways.
    Vec2 move(alongX ? -steps.x * WHEEL_STEP : 0, alongY ? -steps.y * WHEEL_STEP : 0);
    if (alongX && !alongY && steps.x == 0) move.x = steps.y * WHEEL_STEP;
    const Vec2 from = container_->getPosition();
    const Vec2 to = clamped(from + move);
    if (to == from) return false;
    container_->stopActionByTag(GLIDE_TAG);
    container_->setPosition(to);
    return true;
}

bool ScrollView::scrollToShow(const Node* node) {
    bool inside = false;
    for (const Node* n = node ? node->getParent() : nullptr; n && !inside; n = n->getParent())
        inside = n == container_.get();
    if (!inside) return false;
    // The node's box in the container's points, then where the container must sit to show it.
    AffineTransform toContainer = node->getParent()->getNodeToWorldTransform();
    toContainer = container_->getWorldToNodeTransform() * toContainer;
    const Rect box = toContainer.apply(node->getBoundingBox());
    const Vec2 from = container_->getPosition();
    Vec2 to = from;
    const bool alongX = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
    const bool alongY = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
    auto fit = [](float offset, float lo, float hi, float view) {
        // Shown from offset + lo to offset + hi; move the least to bring [lo, hi] within [0, view].
        if (offset + lo < 0) offset = -lo;
        if (offset + hi > view) offset = view - hi;
        return offset;
    };
    if (alongX) to.x = fit(to.x, box.getMinX(), box.getMaxX(), viewSize_.width);
    if (alongY) to.y = fit(to.y, box.getMinY(), box.getMaxY(), viewSize_.height);
    to = clamped(to);
    if (to == from) return false;
    container_->stopActionByTag(GLIDE_TAG);
    container_->setPosition(to);
    return true;
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // The clip is pushed in world space before the children are visited and popped after, so the
    // pair stays balanced. An invisible view returns above, before the push.
    renderer.pushClip(world.apply(Rect(Vec2::ZERO, viewSize_)));
    Layer::visit(renderer, parentTransform, parentOpacity);
    renderer.popClip();
}

}  // namespace engine
