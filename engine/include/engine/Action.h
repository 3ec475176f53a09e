#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time, stepped once a frame by the ActionManager.
//
// Life of an action: the manager calls startWithTarget(node) when it is run, step(dt) every frame
// while it is not done, and stop() once it is done or stopped early. After stop() the action may be
// started again (repeating actions restart their inner action this way). The target is not
// retained: the manager drops a node's actions when the node is cleaned up or destroyed.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    bool init() { return true; }

    virtual void startWithTarget(Node* target);
    // Called once the action is done or removed; clears the target.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // Shows the state at progress t (0 to 1).
    virtual void update(float t);
    virtual bool isDone() const;

    // The node the action is changing now (null before start and after stop).
    Node* getTarget() const { return target_; }
    // The node it was last started on; kept after stop().
    Node* getOriginalTarget() const { return originalTarget_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action that has a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0;
};

}  // namespace engine
