#pragma once

#include "engine/Node.h"

namespace engine {

// A full-screen container: sized to the visible area, positioned by its bottom-left corner, and
// scaled or rotated about its centre.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
