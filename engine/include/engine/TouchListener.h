#pragma once

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Node;
class Touch;

// Hears every touch that no menu has claimed, all touches of one phase in one call. It belongs to
// a node (see TouchDispatcher::addListener), which decides its place in the order: the node drawn
// in front hears first.
class TouchListener : public Ref {
public:
    using Callback = std::function<void(const std::vector<Touch*>&)>;

    static TouchListener* create();
    bool init() { return true; }

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;
    // The mouse wheel turned over `location` (world points) by `steps` notches: y above 0 toward the
    // top of what is shown, x above 0 toward its right. True when the listener used it; the ones
    // behind then hear nothing of it.
    std::function<bool(const Vec2& location, const Vec2& steps)> onWheel;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node it belongs to while registered; null otherwise.
    Node* getNode() const { return node_; }
    bool isRegistered() const { return node_ != nullptr; }

private:
    friend class TouchDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
