/*
 * Holds the scene tree and carries stage entry, transforms, opacity and drawing through it. A
 * parent owns one reference to each child, and the child points back without owning. The child
 * list is kept lazily: removals leave null places and reorderings only mark it dirty, so code must
 * go through getChildren(), sortChildren() or compactChildren() before relying on it. Entering the
 * stage resumes a node's timers and actions and leaving pauses them; only cleanup() or destruction
 * drops them all. Changes that may alter where touches land advance touchTreeChanges.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// Arrival stamps for children; shared so a child moved between parents still sorts sensibly.
unsigned nextOrderOfArrival = 1;

// Null when there is no director, so nodes can still be destroyed, paused or unscheduled without
// one.
Scheduler* existingScheduler() {
    return Director::hasInstance() ? Director::getInstance()->getScheduler() : nullptr;
}
ActionManager* existingActionManager() {
    return Director::hasInstance() ? Director::getInstance()->getActionManager() : nullptr;
}
}  // namespace

Node* Node::create() {
    return createObject<Node>();
}

Node::Node() = default;

Node::~Node() {
    // The scheduler and the action manager do not retain their targets.
    if (Scheduler* scheduler = existingScheduler()) scheduler->unscheduleAllForTarget(this);
    if (ActionManager* actions = existingActionManager()) actions->removeAllActionsFromTarget(this);
    // Touch listeners registered on a node that never went on stage must not outlive it either.
    if (Director::hasInstance()) Director::getInstance()->nodeExited(this);
    // The list is emptied first, so nothing run by a release can reach a half-released list
    // through this node. A child held elsewhere lives on with no parent.
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        if (!child) continue;  // a place left by a child taken out
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}
void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setVisible(bool visible) {
    // Showing or hiding a subtree matters to touches only if it contains touch nodes, so other
    // changes are not counted.
    if (visible != visible_ && touchNodes_ > 0) ++touchTreeChanges;
    visible_ = visible;
}
void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
}
void Node::setColor(const Color3B& color) {
    color_ = color;
}

uint8_t Node::getDisplayedOpacity() const {
    float opacity = opacity_ / 255.0f;
    // The climb stops at the first ancestor that does not cascade, ignoring everything above it.
    // An opacity of 128 under a cascading parent of 128 gives 64.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) opacity *= p->opacity_ / 255.0f;
    return static_cast<uint8_t>(opacity * 255.0f + 0.5f);
}

Color3B Node::getDisplayedColor() const {
    float r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r *= p->color_.r / 255.0f;
        g *= p->color_.g / 255.0f;
        b *= p->color_.b / 255.0f;
    }
    return Color3B(static_cast<uint8_t>(r + 0.5f), static_cast<uint8_t>(g + 0.5f),
                   static_cast<uint8_t>(b + 0.5f));
}

// --- tree

void Node::addChild(Node* child) {
    // The shorter forms pass on the z order and tag the child already carries; a null child goes
    // through to the full form, which rejects it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) {
        log("Node::addChild: no child to add");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    // A cycle would make every walk up the parents endless, so the whole line of ancestors is
    // checked.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            log("Node::addChild: a node cannot be added below itself");
            return;
        }
    }
    // This is the parent's own reference, given back in detachChild() or in the destructor.
    child->retain();
    child->tag_ = tag;
    insertChild(child, localZOrder);
    child->parent_ = this;
    addTouchNodes(child->touchNodes_);
    // Comes last, so the child's enter hook finds its parent, place and touch counts already set.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int localZOrder) {
    // Null places must go first, because the search below reads the z order of the entries it
    // meets.
    compactChildren();
    // A menu with no items is passed over by the touches, so its first item changes what they reach.
    if (touchNodes_ > 0 && children_.empty()) ++touchTreeChanges;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    // A binary search needs a sorted list. While an order is pending the child is just appended,
    // and the next sort places it by z and arrival stamp.
    if (reorderDirty_) {
        children_.push_back(child);
        return;
    }
    // Children already in order take the newcomer at its place, after every child of its z or
    // lower (it arrived last): sorting a layer of hundreds of coins for each new one was not.
    const auto place = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                        [](int z, const Node* other) { return z < other->localZOrder_; });
    // With children at z 0, 0 and 2, a newcomer at z 0 goes in at index 2, just before the last.
    children_.insert(place, child);
}

void Node::compactChildren() const {
    // childHoles_ counts the null entries, so a list without any costs no scan.
    if (childHoles_ == 0) return;
    std::erase(children_, nullptr);
    childHoles_ = 0;
}

void Node::sortChildren() const {
    compactChildren();
    if (!reorderDirty_) return;
    // std::sort does not keep equal elements in order, so the arrival stamp decides between
    // children of the same z.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    // The reference is to the live list, which adding, removing or reordering children can change.
    // Loops that run hooks copy it first.
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // INVALID_TAG marks a child without a tag, so it matches none rather than the first untagged
    // one.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup) {
    // Held for the duration: the exit and cleanup hooks may drop the last other reference.
    child->retain();
    // The child keeps its place until it has left the stage, so its onExit sees a whole tree.
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // A hook may already have taken the child out.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end() && child->parent_ == this) {
        // The place is closed up when the children are next looked at: the coins leaving in
        // one frame would otherwise each move every later child of a crowded layer.
        *it = nullptr;
        ++childHoles_;
        addTouchNodes(-child->touchNodes_);
        if (touchNodes_ > 0 && getChildrenCount() == 0) ++touchTreeChanges;  // as for the first item
        child->parent_ = nullptr;
        // Gives back the parent's reference; the release after this block ends the temporary hold
        // taken at the top.
        child->release();
    }
    child->release();
}

void Node::addTouchNodes(int count) {
    if (count == 0) return;
    ++touchTreeChanges;
    // touchNodes_ totals a whole subtree, so a change is carried up to the root. Adding a child
    // whose count is 3 raises this node and each ancestor by 3, and detaching it takes the same 3
    // away.
    for (Node* node = this; node; node = node->parent_) node->touchNodes_ += count;
}

void Node::setModal(bool modal) {
    // Repeating the same value must not count the node twice, or the totals above it would drift.
    if (modal == modal_) return;
    modal_ = modal;
    addTouchNodes(modal ? 1 : -1);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Callbacks run by onExit may add or remove children; take them out one at a time.
    for (;;) {
        // Closes the gap left by the last removal, so back() is a real child and an empty list
        // really means none are left. Children added by a hook are removed too.
        compactChildren();
        if (children_.empty()) break;
        detachChild(children_.back(), cleanup);
    }
}

void Node::setLocalZOrder(int localZOrder) {
    // Without a parent there is no list to reorder, so the value is just kept until addChild()
    // uses it.
    if (parent_)
        parent_->reorderChild(this, localZOrder);
    else
        localZOrder_ = localZOrder;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // The fresh stamp moves the child behind its siblings of equal z in the list, and so draws it
    // over them, even when its z does not change.
    child->orderOfArrival_ = nextOrderOfArrival++;
    if (child->touchNodes_ > 0) ++touchTreeChanges;
    reorderDirty_ = true;
}

// --- stage

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks enters at once through
    // addChild().
    running_ = true;
    resume();
    // A copy: enter hooks may change the tree.
    std::vector<Node*> children = getChildren();
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        // An earlier hook may have removed this child, or removed and added it again so that it is
        // already running; either way it must not enter here.
        if (child->parent_ == this && !child->running_) child->onEnter();
        child->release();
    }
}

void Node::onExit() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
        child->release();
    }
    // Children leave first, while this node still counts as running; only then are its own timers
    // and actions paused.
    pause();
    running_ = false;
    if (Director::hasInstance()) Director::getInstance()->nodeExited(this);
}

void Node::cleanup() {
    // Leaving the stage only pauses actions and timers. This drops them for the whole subtree, so
    // a node removed without cleanup can be added again and carry on.
    stopAllActions();
    unscheduleAllCallbacks();
    compactChildren();
    // Copied and retained because a child's cleanup may change the list; the order does not matter
    // here, so no sort is needed.
    std::vector<Node*> children = children_;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        child->cleanup();
        child->release();
    }
}

// --- transforms

AffineTransform Node::getNodeToParentTransform() const {
    // The right-hand factor applies first: a point is scaled along the node's own axes and then
    // rotated.
    AffineTransform m = AffineTransform::rotation(rotation_) * AffineTransform::scaling(scaleX_, scaleY_);
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    // The anchor lands on `origin`: p -> origin + R*S*(p - anchor).
    Vec2 shifted = m.applyToVector(anchor);
    // With the anchor at (50, 20) points, position (100, 100), scale 2 and no rotation, the shift
    // is (100, 40) and the translation (0, 60), which puts the anchor back on (100, 100).
    m.tx = origin.x - shifted.x;
    m.ty = origin.y - shifted.y;
    return m;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform m = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The AR forms measure from the anchor point instead of the node's origin, so the anchor
    // itself converts to zero.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, getContentSize()));
}

// --- scheduling

void Node::scheduleUpdateWithPriority(int priority) {
    // Held for the call: an update that removes its own node must not free it underfoot.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) {
        RefPtr<Node> keep(this);
        update(dt);
    });
}

void Node::unscheduleUpdate() {
    if (Scheduler* scheduler = existingScheduler()) scheduler->unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    Scheduler* scheduler = existingScheduler();
    return scheduler && scheduler->isUpdateScheduled(this);
}

void Node::update(float) {}

// Timers hold their node for the call, as updates do.
static std::function<void(float)> holdingNode(Node* node, std::function<void(float)> callback) {
    return [node, callback = std::move(callback)](float dt) {
        RefPtr<Node> keep(node);
        callback(dt);
    };
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    if (!callback) return;
    // The !running_ argument makes a timer added off stage start paused; the resume() in onEnter()
    // sets it going.
    Director::getInstance()->getScheduler()->schedule(holdingNode(this, std::move(callback)), this, interval,
                                                      Scheduler::REPEAT_FOREVER, 0, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    if (!callback) return;
    // Zero repeats after the delay give a single call.
    Director::getInstance()->getScheduler()->schedule(holdingNode(this, std::move(callback)), this, 0, 0,
                                                      delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    if (Scheduler* scheduler = existingScheduler()) scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    Scheduler* scheduler = existingScheduler();
    return scheduler && scheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (Scheduler* scheduler = existingScheduler()) scheduler->unscheduleAllForTarget(this);
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // As with timers, an action given to a node off stage waits for onEnter().
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (ActionManager* actions = existingActionManager()) actions->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (ActionManager* actions = existingActionManager()) actions->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* actions = existingActionManager()) actions->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    ActionManager* actions = existingActionManager();
    return actions ? actions->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    ActionManager* actions = existingActionManager();
    return actions ? actions->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::pause() {
    if (Scheduler* scheduler = existingScheduler()) scheduler->pauseTarget(this);
    if (ActionManager* actions = existingActionManager()) actions->pauseTarget(this);
}

void Node::resume() {
    if (Scheduler* scheduler = existingScheduler()) scheduler->resumeTarget(this);
    if (ActionManager* actions = existingActionManager()) actions->resumeTarget(this);
}

// --- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity) {
    // An invisible node hides its whole subtree, since its children are visited only from here.
    if (!visible_) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    float opacity = parentOpacity * (opacity_ / 255.0f);
    // Children of a node that does not cascade start again from full opacity, matching where
    // getDisplayedOpacity() stops climbing.
    float childOpacity = cascadeOpacity_ ? opacity : 1.0f;
    sortChildren();
    size_t i = 0;
    // Negative z is drawn behind the node itself. With children at -1, 0 and 3, the first is
    // drawn, then this node, then the other two; the shared index relies on the sort above.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, childOpacity);
    draw(renderer, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, childOpacity);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

}  // namespace engine
