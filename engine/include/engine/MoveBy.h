#pragma once

#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

// Moves a node by a vector over the duration. Moves made meanwhile by others (another MoveBy, the
// game itself) are kept and added to, so several movers can work on one node at once.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

// Moves a node to a point over the duration, from wherever it is when the action starts.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace engine
