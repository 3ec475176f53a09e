#include "world/WorldUtils.h"

#include <cmath>
#include <cstdlib>

#include "world/RectBody.h"

namespace Utils {

bool checkPointInRect(const RectBody* body, const engine::Vec2& point) {
    return body != nullptr && body->containsInDistance(point, 1);
}

float distance(const engine::Vec2& a, const engine::Vec2& b) {
    return a.distance(b);
}

float random() {
    // lrand48 gives [0, 2^31). Dividing by 2^31 keeps the top value below 1, and values within
    // half a float step of 1 would still round up to 1.0f, so those take the largest float below 1.
    const float r = static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
    return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}

}  // namespace Utils
