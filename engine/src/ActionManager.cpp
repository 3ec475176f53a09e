/*
 * Runs actions on nodes, keeping one heap-allocated element per target with its action list and
 * pause flag. The list fixes the order of stepping, and a map finds the element for a target. Each
 * action is retained while it sits in a slot. Steps may call back into the manager, so removal
 * only empties slots and detaches elements; the end of update sweeps them out once no walk is
 * using the indexes.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    for (Element* element : elements_) delete element;
}

ActionManager::Element* ActionManager::findElement(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

// The paused argument counts only when the target has no element yet; otherwise the new action
// shares the pause state already there. An action that still has a target is refused, since its
// progress belongs to that run.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        log("ActionManager: the action is already running; start a new one instead");
        return;
    }
    Element* element = findElement(target);
    if (!element) {
        element = new Element{target, {}, paused};
        elements_.push_back(element);
        byTarget_[target] = element;
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

// The slot is set to null rather than erased, so the indexes of a walk in progress stay valid. It
// is emptied before stop and release, either of which may run code that looks at this list.
void ActionManager::removeSlot(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    element.actions[index] = nullptr;
    needsCompact_ = true;
    if (action->getTarget()) action->stop();
    action->release();
}

void ActionManager::removeAllActions() {
    // Targets are copied first because releasing actions can change the manager's lists. A target
    // whose element is gone by its turn is simply not found: the lookup compares the pointer
    // without following it.
    std::vector<Node*> targets;
    for (Element* element : elements_)
        if (element->target) targets.push_back(element->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    // Once unmapped, the old element stays in the list with a null target until the sweep. An
    // action added to the same node meanwhile gets a new element.
    byTarget_.erase(target);
    element->target = nullptr;
    // Empty the slots before letting go of anything: an action may hold the last reference to
    // another node, whose destructor comes back here and may compact this element away.
    std::vector<Action*> removed;
    for (Action*& slot : element->actions) {
        if (slot) removed.push_back(slot);
        slot = nullptr;
    }
    compactSoon();
    for (Action* action : removed) {
        if (action->getTarget()) action->stop();
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Element* element = findElement(target);
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end()) return;
    removeSlot(*element, static_cast<size_t>(it - element->actions.begin()));
    compactSoon();
}

// Removes only the first match; further actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeSlot(*element, i);
            break;
        }
    }
    compactSoon();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = findElement(target);
    if (!element) return nullptr;
    for (Action* action : element->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = findElement(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](Action* action) { return action != nullptr; }));
}

// Works only on a target that has an element. The flag goes with the element, so once the last
// action is gone and swept away, the pause is forgotten.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = findElement(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = findElement(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = findElement(target);
    return element && element->paused;
}

void ActionManager::compactSoon() {
    // Emptied slots and elements are swept once, at the end of the next update: sweeping the
    // whole list after every removal made removing many nodes quadratic.
    needsCompact_ = true;
}

void ActionManager::compact() {
    needsCompact_ = false;
    for (Element* element : elements_) std::erase(element->actions, nullptr);
    std::erase_if(elements_, [this](Element* element) {
        // Only an element with a target and at least one action survives. A detached one must not
        // touch the map, where its former target may already have a new element.
        if (element->target && !element->actions.empty()) return false;
        if (element->target) byTarget_.erase(element->target);
        delete element;
        return true;
    });
}

void ActionManager::update(float dt) {
    // A step that calls update again gets nothing, which keeps the sweep from deleting elements
    // under the outer walk.
    if (updating_) return;
    updating_ = true;
    // Elements added during the walk are appended; stop at the ones that were there at the start.
    size_t elementCount = elements_.size();
    for (size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e];
        if (!element->target || element->paused) continue;
        Node* target = element->target;
        // Keeps the node alive through its actions, one of which may drop the last other reference
        // to it.
        target->retain();
        size_t actionCount = element->actions.size();
        // Actions added during the walk wait for the next update. Target and pause flag are
        // checked again before each action, since the previous step may have removed or paused
        // everything.
        for (size_t i = 0; i < actionCount && element->target && !element->paused; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            // The step may remove this very action, and isDone is still called on it afterwards.
            // The slot comparison then avoids removing it twice.
            action->retain();
            action->step(dt);
            if (action->isDone() && element->actions[i] == action) removeSlot(*element, i);
            action->release();
        }
        target->release();
    }
    updating_ = false;
    if (needsCompact_) compact();
}

}  // namespace engine
