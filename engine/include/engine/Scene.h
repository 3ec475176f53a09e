#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what the director shows. Sized to the visible area, placed at the world origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
