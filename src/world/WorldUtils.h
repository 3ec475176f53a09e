#pragma once

#include "engine/Types.h"

class RectBody;

namespace Utils {

// Whether the point lies in the body's rectangle, edges included. A null body contains nothing.
bool checkPointInRect(const RectBody* body, const engine::Vec2& point);

float distance(const engine::Vec2& a, const engine::Vec2& b);

// The next value of the process's lrand48 generator as a float in [0, 1). Seed it with srand48
// for a repeatable run; the game itself never seeds it.
float random();

}  // namespace Utils
