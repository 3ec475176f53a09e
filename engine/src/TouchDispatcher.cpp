#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

namespace {
TouchDispatcher* instance = nullptr;

// The tree in drawing order (what is drawn last is in front): every node's place, the menus whose
// whole line of ancestors is visible, and the front-most modal node that shows.
struct Walk {
    std::unordered_map<const Node*, int> order;
    std::vector<Menu*> menus;
    Node* modal = nullptr;
};

void walk(Node* node, bool visibleSoFar, Walk& out) {
    const bool visible = visibleSoFar && node->isVisible();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i], visible, out);
    out.order.emplace(node, int(out.order.size()));
    if (visible) {
        if (auto* menu = dynamic_cast<Menu*>(node)) out.menus.push_back(menu);
        if (node->isModal()) out.modal = node;
    }
    for (; i < children.size(); ++i) walk(children[i], visible, out);
}

bool isWithin(const Node* node, const Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

Walk walkRunningScene() {
    Walk out;
    Scene* scene = Director::hasInstance() ? Director::getInstance()->getRunningScene() : nullptr;
    if (scene) walk(scene, true, out);
    return out;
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

std::vector<RefPtr<TouchListener>> TouchDispatcher::orderedListeners() const {
    std::vector<RefPtr<TouchListener>> ordered;
    if (listeners_.empty()) return ordered;
    const Walk tree = walkRunningScene();
    std::vector<std::pair<int, TouchListener*>> found;
    for (const auto& listener : listeners_) {
        auto it = tree.order.find(listener->node_);
        if (it == tree.order.end()) continue;
        // Under a modal node only the node's own line hears: what it holds, and the layers that
        // hold it (a board's handler sits on the board's layer).
        if (tree.modal && !isWithin(listener->node_, tree.modal) && !isWithin(tree.modal, listener->node_)) continue;
        found.emplace_back(it->second, listener.get());
    }
    // Front-most first; listeners of one node in the order they were added.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : found) ordered.emplace_back(entry.second);
    return ordered;
}

Menu* TouchDispatcher::menuClaiming(Touch* touch) const {
    const Walk tree = walkRunningScene();
    for (auto it = tree.menus.rbegin(); it != tree.menus.rend(); ++it) {
        if (tree.modal && !isWithin(*it, tree.modal)) continue;
        RefPtr<Menu> menu = *it;
        if (menu->claimTouch(touch)) return menu;
    }
    return nullptr;
}

void TouchDispatcher::deliver(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    for (const auto& listener : orderedListeners()) {
        // An earlier listener may have taken this one away (its node left the stage).
        if (!listener->isRegistered() || !listener->isEnabled()) continue;
        const TouchListener::Callback* callback = nullptr;
        switch (phase) {
            case TouchPhase::BEGAN: callback = &listener->onTouchesBegan; break;
            case TouchPhase::MOVED: callback = &listener->onTouchesMoved; break;
            case TouchPhase::ENDED: callback = &listener->onTouchesEnded; break;
            case TouchPhase::CANCELLED: callback = &listener->onTouchesCancelled; break;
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
