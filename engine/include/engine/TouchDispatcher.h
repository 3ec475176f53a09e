#pragma once

#include <map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "engine/Types.h"

namespace engine {

class Menu;
class MenuItem;
class Node;
class Scene;

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

// A touch as input reports it: which finger, and where (world points).
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

// Takes touches from input (the window, or a test) and hands them out.
//
// A touch that begins on an enabled, visible item of an enabled menu, where the menu and all its
// ancestors are visible too, belongs to that menu (the front-most one when menus overlap) until it
// ends: the listeners never hear of it. Every other touch goes, as one batch per phase, to the
// listeners of nodes on the running scene, front-most node first, whether those nodes are visible
// or not. A listener's registration ends when its node leaves the stage.
//
// While a modal node shows (it and all its ancestors visible; the front-most one when several do),
// only menus inside it may claim a touch, and only listeners of nodes inside it or of nodes that
// hold it hear the rest: nothing beneath an open board or pop-up reacts.
class TouchDispatcher {
public:
    static TouchDispatcher* getInstance();
    static void destroyInstance();

    // The one entry for input: the window calls it for mouse and finger events, tests call it to
    // touch the screen. Moves and ends of fingers that never began are ignored; a second begin of
    // a finger that is already down ends the old touch first (cancelled).
    void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    // One finger, for convenience.
    void dispatchTouch(TouchPhase phase, int id, const Vec2& location) {
        dispatchTouches(phase, {{id, location}});
    }
    // The mouse wheel, by the listeners' order and the modal rule, front-most first, until one uses
    // it; false when none did.
    bool dispatchWheel(const Vec2& location, const Vec2& steps);
    // Cancels every touch that is down (the app went to the background, say).
    void cancelAllTouches();

    // A listener already registered elsewhere is moved to this node.
    void addListener(TouchListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersForNode(Node* node);
    size_t getListenerCount() const { return listeners_.size(); }

    // The menu item a touch beginning at this point (world points) would press, by the same rule
    // as a real touch, or null. Asks without touching: nothing is pressed or claimed.
    MenuItem* itemAt(const Vec2& location) const;

    // The front-most modal node the running scene shows, or null: only what it holds takes touches.
    Node* getShownModal() const;

    // The touches down now, by id.
    const std::map<int, RefPtr<Touch>>& getTouches() const { return touches_; }

    // What a touch may reach in a scene: its shown menus, in drawing order, and the front-most
    // modal node that shows.
    struct ShownNodes {
        std::vector<Menu*> menus;
        Node* modal = nullptr;
    };

private:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    void hookDirector();
    void nodeExited(Node* node);
    // Listeners of the running scene in the order they hear: front-most node first.
    std::vector<RefPtr<TouchListener>> orderedListeners() const;
    Menu* menuClaiming(Touch* touch) const;
    // The shown menus a touch may reach, front-most first (only those within an open modal node).
    std::vector<Menu*> reachableMenus() const;
    void deliver(TouchPhase phase, const std::vector<Touch*>& touches);

    std::vector<RefPtr<TouchListener>> listeners_;
    std::map<int, RefPtr<Touch>> touches_;
    std::map<int, RefPtr<Menu>> claims_;  // touch id -> the menu that owns it (null once it has left)

    // The menus and the front-most modal node the running scene shows, found again only when the
    // scene, the touch tree or the stage changed (see Node::getTouchTreeChangeCount).
    const ShownNodes& shownNodes(Scene* scene) const;
    mutable ShownNodes shown_;
    mutable const Scene* shownScene_ = nullptr;
    mutable unsigned long shownChanges_ = 0;
    mutable bool shownValid_ = false;
};

}  // namespace engine
