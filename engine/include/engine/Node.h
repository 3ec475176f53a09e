#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;

// An element of the scene graph.
//
// Geometry: the node's own space has its origin at the bottom-left of its content box, y up. The
// anchor point (fractions of the content size, default (0,0)) is the point that sits at the
// position and about which the node scales and rotates. Rotation is in degrees, clockwise on
// screen. With ignoreAnchorPointForPosition (scenes and layers) the position places the
// bottom-left corner instead, while scaling and rotation still turn about the anchor.
//
// Children are kept in z order, ties in the order they were added (or last reordered); the order is
// settled lazily on the next getChildren() or visit. A node retains its children and its user
// object; it does not retain its parent.
//
// Stage: a node is running between onEnter and onExit, which pass down to the children. While a
// node is not running its updates, timers and actions are paused; they start when it enters.
// Removing a child "with cleanup" also stops its actions and unschedules its callbacks, through
// the whole subtree; a node that is removed without cleanup keeps them (paused) for when it is
// added again.
//
// Opacity: 0-255. With cascade opacity on (the default) a node passes its displayed opacity to
// its children, so fading a board fades everything on it. Colour does not cascade unless asked.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        const Size& size = getContentSize();
        return {anchorPoint_.x * size.width, anchorPoint_.y * size.height};
    }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const {
        updateContentSize();
        return contentSize_;
    }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; both are the same unless set apart.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- appearance
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // A modal node (a board, a pop-up), while it and its ancestors are visible, keeps every touch
    // from what lies beneath it (see TouchDispatcher).
    void setModal(bool modal);
    bool isModal() const { return modal_; }
    // How many menus and modal nodes this node and its subtree hold: the touch dispatcher looks
    // for those alone, and the play field's hundreds of coins and amounts hold none.
    int getTouchNodeCount() const { return touchNodes_; }
    // Goes up whenever a menu or modal node may have come, gone, moved in the drawing order, been
    // shown or hidden, or had its first child come or its last go: what was found of them in a tree holds
    // while it stays the same.
    static unsigned long getTouchTreeChangeCount() { return touchTreeChanges; }
    // Among children of one z, the later arrival is drawn later (after a reorder, the reordered
    // child counts as the latest).
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // This node's opacity times its cascading ancestors' displayed opacity.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    // The colour tinted by the colours of ancestors that cascade their colour (off by default).
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- identity and attached data
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Not owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained until replaced or the node goes.
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_.get(); }

    // --- tree
    // A child that already has a parent, a null child, or the node itself is refused (logged).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Children in drawing order: z ascending, ties by order of arrival.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size() - childHoles_; }
    // The first child (in drawing order) with that tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return parent_; }

    int getLocalZOrder() const { return localZOrder_; }
    // Moves the node among its siblings (it becomes the last of its z).
    void setLocalZOrder(int localZOrder);
    void reorderChild(Node* child, int localZOrder);

    // --- stage
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and unschedules every callback of this node and its whole subtree.
    virtual void cleanup();

    // --- transforms
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    // Up to the root of the tree this node is in (the scene, normally at the world origin).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content box in the parent's space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;

    // --- per-frame callbacks (through the director's scheduler)
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    // Lower priorities run first.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);
    // Calls the callback every `interval` seconds (0: every frame); one key per callback.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Calls it once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- actions (through the director's action manager)
    // Starts the action on this node and returns it; null is ignored.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Pauses or resumes this node's own updates, timers and actions (not its children's).
    void pause();
    void resume();

    // --- drawing
    // Draws the subtree when visible: children with z < 0, then the node itself, then the rest.
    // `parentOpacity` (0-1) is what the parent passes down (1 when it does not cascade).
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentOpacity);
    // Draws this node alone; `opacity` (0-1) already includes the cascading parents. Nothing here.
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform, float opacity);

protected:
    // A node whose size follows its content (a label laid out on demand) brings it up to date here,
    // before anything reads it.
    virtual void updateContentSize() const {}
    void sortChildren() const;
    void compactChildren() const;
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    // Adds to the touch node count of this node and of every ancestor (a menu counts itself).
    void addTouchNodes(int count);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    bool modal_ = false;
    int touchNodes_ = 0;
    static inline unsigned long touchTreeChanges = 0;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_ = Color3B::WHITE;
    bool cascadeColor_ = false;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    Node* parent_ = nullptr;
    // A child taken out leaves a null place, closed up before the children are next used.
    mutable std::vector<Node*> children_;
    mutable size_t childHoles_ = 0;
    mutable bool reorderDirty_ = false;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    bool running_ = false;
};

}  // namespace engine
