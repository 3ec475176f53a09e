#include "engine/Touch.h"

#include "engine/TouchListener.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    return createObject<Touch>(id, location);
}

bool Touch::init(int id, const Vec2& location) {
    id_ = id;
    location_ = previous_ = start_ = location;
    return true;
}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

TouchListener* TouchListener::create() {
    return createObject<TouchListener>();
}

}  // namespace engine
