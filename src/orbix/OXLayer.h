#pragma once

#include "engine/Layer.h"

namespace orbix {

// An engine layer that lets go of everything it holds as soon as it leaves the stage, so a
// screen that is taken down frees its whole tree at once.
class OXLayer : public engine::Layer {
public:
    static OXLayer* create();
    void onExit() override;
};

}  // namespace orbix
