#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// One finger (or the mouse) on the screen, from the moment it touches down until it lifts.
// Locations are in world points (the visible area, origin bottom-left, y up).
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    bool init(int id, const Vec2& location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    // Where it was before the last move (the start, before any move).
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // Moves the touch on; the old location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
