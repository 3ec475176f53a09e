#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/RefCast.h"
#include "engine/Scene.h"

namespace engine {

namespace {
TouchDispatcher* instance = nullptr;

// The menus whose whole line of ancestors is visible, in drawing order (what is drawn last is in
// front), and the front-most modal node that shows. A hidden subtree is not entered, and a node without
// children holds no items, so it is not asked whether it is a menu: the play field's many coins and amounts
// cost next to nothing. Whether a node is a menu depends only on its class: the answer for the few classes a
// tree holds is kept, so each node costs a pointer comparison or two instead of a dynamic_cast.
Menu* asMenu(Node* node) {
    return kindCast<Menu>(node);
}

using Shown = TouchDispatcher::ShownNodes;

void walkShown(Node* node, Shown& out) {
    // A subtree without a menu or a modal node has nothing to give.
    if (!node->isVisible() || node->getTouchNodeCount() == 0) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walkShown(children[i], out);
    if (!children.empty())
        if (Menu* menu = asMenu(node)) out.menus.push_back(menu);
    if (node->isModal()) out.modal = node;
    for (; i < children.size(); ++i) walkShown(children[i], out);
}

bool isWithin(const Node* node, const Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

// Where a node is drawn, as the steps from the scene down to it: at each step the child's place
// among its siblings (children are drawn by z, then by order of arrival) and whether it is drawn
// before its parent (negative z). False when the node is not on the scene. The place is read off
// the child itself: looking the child up among hundreds of coins and amounts was not cheap.
struct Step {
    int z;
    unsigned arrival;
    bool beforeParent;
};
bool drawingPath(const Node* node, const Node* scene, std::vector<Step>& path) {
    path.clear();
    for (; node && node != scene; node = node->getParent()) {
        if (!node->getParent()) return false;
        path.push_back({node->getLocalZOrder(), node->getOrderOfArrival(), node->getLocalZOrder() < 0});
    }
    if (node != scene) return false;
    std::reverse(path.begin(), path.end());
    return true;
}

// Whether a is drawn after b (is in front of it).
bool drawnAfter(const std::vector<Step>& a, const std::vector<Step>& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (a[i].z != b[i].z) return a[i].z > b[i].z;
        if (a[i].arrival != b[i].arrival) return a[i].arrival > b[i].arrival;
    }
    // One is the other's ancestor (or they are the same node): a parent is drawn after its
    // negative-z children and before the rest.
    if (a.size() > b.size()) return !a[common].beforeParent;
    if (b.size() > a.size()) return b[common].beforeParent;
    return false;
}
}  // namespace

TouchDispatcher* TouchDispatcher::getInstance() {
    if (!instance) instance = new TouchDispatcher();
    return instance;
}

void TouchDispatcher::destroyInstance() {
    delete instance;
    instance = nullptr;
}

TouchDispatcher::~TouchDispatcher() {
    for (auto& listener : listeners_) listener->node_ = nullptr;
}

void TouchDispatcher::hookDirector() {
    // Looked up at call time: the dispatcher and the director are torn down separately in tests.
    Director::getInstance()->setNodeExitCallback([](Node* node) {
        if (instance) instance->nodeExited(node);
    });
}

void TouchDispatcher::nodeExited(Node* node) {
    // A menu leaving the stage may be gone for good: what was found of the tree is dropped.
    if (node->getTouchNodeCount() > 0) shownValid_ = false;
    removeListenersForNode(node);
    // The touch still belongs to the menu that left: the rest of it is swallowed, not handed on.
    for (auto& [id, menu] : claims_)
        if (menu.get() == node) menu = nullptr;
}

void TouchDispatcher::addListener(TouchListener* listener, Node* node) {
    if (!listener || !node) return;
    hookDirector();
    RefPtr<TouchListener> keep = listener;
    removeListener(listener);
    listener->node_ = node;
    listeners_.push_back(listener);
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    (*it)->node_ = nullptr;
    listeners_.erase(it);
}

void TouchDispatcher::removeListenersForNode(Node* node) {
    std::erase_if(listeners_, [node](const RefPtr<TouchListener>& listener) {
        if (listener->node_ != node) return false;
        listener->node_ = nullptr;
        return true;
    });
}

const TouchDispatcher::ShownNodes& TouchDispatcher::shownNodes(Scene* scene) const {
    const unsigned long changes = Node::getTouchTreeChangeCount();
    if (!shownValid_ || shownScene_ != scene || shownChanges_ != changes) {
        shown_ = {};
        walkShown(scene, shown_);
        shownScene_ = scene;
        shownChanges_ = changes;
        shownValid_ = true;
    }
    return shown_;
}

std::vector<RefPtr<TouchListener>> TouchDispatcher::orderedListeners() const {
    std::vector<RefPtr<TouchListener>> ordered;
    Scene* scene = Director::hasInstance() ? Director::getInstance()->getRunningScene() : nullptr;
    if (!scene || listeners_.empty()) return ordered;
    // Each listener's node is placed by its own line of ancestors: a walk of the whole tree for a
    // handful of listeners was most of a tap's cost. The places are worked out in buffers kept
    // from touch to touch.
    struct Found {
        std::vector<Step> path;
        TouchListener* listener = nullptr;
    };
    static std::vector<Found> found;
    static std::vector<const Found*> order;
    const Shown& shown = shownNodes(scene);
    size_t count = 0;
    for (const auto& listener : listeners_) {
        // Under a modal node only the node's own line hears: what it holds, and the layers that
        // hold it (a board's handler sits on the board's layer).
        if (shown.modal && !isWithin(listener->node_, shown.modal) && !isWithin(shown.modal, listener->node_))
            continue;
        if (count == found.size()) found.emplace_back();
        if (!drawingPath(listener->node_, scene, found[count].path)) continue;
        found[count++].listener = listener.get();
    }
    order.clear();
    for (size_t i = 0; i < count; ++i) order.push_back(&found[i]);
    // Front-most first; listeners of one node in the order they were added.
    std::stable_sort(order.begin(), order.end(),
                     [](const Found* a, const Found* b) { return drawnAfter(a->path, b->path); });
    ordered.reserve(count);
    for (const Found* entry : order) ordered.emplace_back(entry->listener);
    return ordered;
}

std::vector<Menu*> TouchDispatcher::reachableMenus() const {
    std::vector<Menu*> menus;
    Scene* scene = Director::hasInstance() ? Director::getInstance()->getRunningScene() : nullptr;
    if (!scene) return menus;
    const Shown& shown = shownNodes(scene);
    for (auto it = shown.menus.rbegin(); it != shown.menus.rend(); ++it)
        if (!shown.modal || isWithin(*it, shown.modal)) menus.push_back(*it);
    return menus;
}

Menu* TouchDispatcher::menuClaiming(Touch* touch) const {
    for (Menu* found : reachableMenus()) {
        RefPtr<Menu> menu = found;
        if (menu->claimTouch(touch)) return menu;
    }
    return nullptr;
}

Node* TouchDispatcher::getShownModal() const {
    Scene* scene = Director::hasInstance() ? Director::getInstance()->getRunningScene() : nullptr;
    return scene ? shownNodes(scene).modal : nullptr;
}

MenuItem* TouchDispatcher::itemAt(const Vec2& location) const {
    for (Menu* menu : reachableMenus())
        if (MenuItem* item = menu->itemClaimedAt(location)) return item;
    return nullptr;
}

bool TouchDispatcher::dispatchWheel(const Vec2& location, const Vec2& steps) {
    for (const auto& listener : orderedListeners()) {
        if (!listener->isRegistered() || !listener->isEnabled() || !listener->onWheel) continue;
        if (listener->onWheel(location, steps)) return true;
    }
    return false;
}

void TouchDispatcher::deliver(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    for (const auto& listener : orderedListeners()) {
        // An earlier listener may have taken this one away (its node left the stage).
        if (!listener->isRegistered() || !listener->isEnabled()) continue;
        const TouchListener::Callback* callback = nullptr;
        switch (phase) {
            case TouchPhase::BEGAN:
                callback = &listener->onTouchesBegan;
                break;
            case TouchPhase::MOVED:
                callback = &listener->onTouchesMoved;
                break;
            case TouchPhase::ENDED:
                callback = &listener->onTouchesEnded;
                break;
            case TouchPhase::CANCELLED:
                callback = &listener->onTouchesCancelled;
                break;
        }
        if (*callback) (*callback)(touches);
    }
}

void TouchDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    hookDirector();
    if (phase == TouchPhase::BEGAN) {
        // A finger that is already down and begins again lost its end somewhere; close it first.
        std::vector<TouchPoint> stale;
        for (const auto& point : points)
            if (touches_.count(point.id)) stale.push_back({point.id, touches_[point.id]->getLocation()});
        if (!stale.empty()) dispatchTouches(TouchPhase::CANCELLED, stale);
    }

    // Held for the whole dispatch: callbacks may cancel or replace anything.
    std::vector<RefPtr<Touch>> held;
    std::vector<Touch*> forListeners;
    for (const auto& point : points) {
        RefPtr<Touch> touch;
        if (phase == TouchPhase::BEGAN) {
            touch = Touch::create(point.id, point.location);
            touches_[point.id] = touch;
        } else {
            auto it = touches_.find(point.id);
            if (it == touches_.end()) continue;
            touch = it->second;
            touch->moveTo(point.location);
            if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) touches_.erase(it);
        }
        held.push_back(touch);

        if (phase == TouchPhase::BEGAN) {
            if (Menu* menu = menuClaiming(touch)) {
                claims_[point.id] = menu;
                continue;
            }
        } else if (auto claim = claims_.find(point.id); claim != claims_.end()) {
            RefPtr<Menu> menu = claim->second;
            if (phase != TouchPhase::MOVED) claims_.erase(claim);
            if (menu && phase == TouchPhase::MOVED) menu->touchMoved(touch);
            if (menu && phase == TouchPhase::ENDED) menu->touchEnded(touch);
            if (menu && phase == TouchPhase::CANCELLED) menu->touchCancelled(touch);
            continue;
        }
        forListeners.push_back(touch);
    }
    deliver(phase, forListeners);
}

void TouchDispatcher::cancelAllTouches() {
    std::vector<TouchPoint> points;
    for (const auto& [id, touch] : touches_) points.push_back({id, touch->getLocation()});
    if (!points.empty()) dispatchTouches(TouchPhase::CANCELLED, points);
}

}  // namespace engine
