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

// Nodes of the tree in drawing order (what is drawn last is in front), with the menus whose whole
// line of ancestors is visible.
void walk(Node* node, bool visibleSoFar, std::unordered_map<const Node*, int>& order, std::vector<Menu*>& menus) {
    const bool visible = visibleSoFar && node->isVisible();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i], visible, order, menus);
    order.emplace(node, int(order.size()));
    if (visible)
        if (auto* menu = dynamic_cast<Menu*>(node)) menus.push_back(menu);
    for (; i < children.size(); ++i) walk(children[i], visible, order, menus);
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
    Scene* scene = Director::hasInstance() ? Director::getInstance()->getRunningScene() : nullptr;
    if (!scene || listeners_.empty()) return ordered;
    std::unordered_map<const Node*, int> order;
    std::vector<Menu*> menus;
    walk(scene, true, order, menus);
    std::vector<std::pair<int, TouchListener*>> found;
    for (const auto& listener : listeners_) {
        auto it = order.find(listener->node_);
        if (it != order.end()) found.emplace_back(it->second, listener.get());
    }
    // Front-most first; listeners of one node in the order they were added.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : found) ordered.emplace_back(entry.second);
    return ordered;
}

Menu* TouchDispatcher::menuClaiming(Touch* touch) const {
    Scene* scene = Director::hasInstance() ? Director::getInstance()->getRunningScene() : nullptr;
    if (!scene) return nullptr;
    std::unordered_map<const Node*, int> order;
    std::vector<Menu*> menus;
    walk(scene, true, order, menus);
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        RefPtr<Menu> menu = *it;
        if (menu->claimTouch(touch)) return menu;
    }
    return nullptr;
}

MenuItem* TouchDispatcher::itemAt(const Vec2& location) const {
    // A probe touch through the claiming rule itself, so whatever decides a real touch decides
    // this too; the claim is dropped again at once and fires nothing.
    RefPtr<Touch> probe = Touch::create(-1, location);
    RefPtr<Menu> menu = menuClaiming(probe);
    if (!menu) return nullptr;
    menu->touchCancelled(probe);
    return menu->getItemForLocation(location);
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
