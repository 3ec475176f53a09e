#pragma once

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefCast.h"
#include "engine/ScrollView.h"

namespace engine {

// Scenes and layers both start as a full-screen frame: the visible area's size, placed by the
// bottom-left corner, turned and scaled about the centre.
inline void fillVisibleArea(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    node.setContentSize(Director::getInstance()->getVisibleSize());
}

// Whether the node and every ancestor are visible: a hidden parent hides (and disarms) the subtree.
inline bool shownOnStage(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// A node scrolled out of a clipping view is out of sight, and so out of reach at this point.
inline bool insideClipping(const Node* node, const Vec2& location) {
    for (; node; node = node->getParent())
        if (auto* view = kindCast<const ScrollView>(node))
            if (view->isClippingToBounds() && !view->getViewRect().containsPoint(location)) return false;
    return true;
}

}  // namespace engine
