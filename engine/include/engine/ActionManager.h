#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Holds and steps the running actions of every node. The director runs update() each frame in the
// scheduler's system slot, before every other update.
//
// Actions are retained while they run and released once finished or removed. Targets are not
// retained while idle; during a step the target and the action are held, so a step that removes
// its own node (or stops its own action) is safe. Adding and removing actions from inside a step
// is safe: an action added during update() first steps in the next update().
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once (startWithTarget) and steps it from the next
    // update. An action already running somewhere is refused (logged).
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target;
        std::vector<Action*> actions;  // null marks a removed slot until the next compaction
        bool paused;
    };

    Element* findElement(const Node* target) const;
    void removeSlot(Element& element, size_t index);
    void compact();
    void compactSoon();

    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
