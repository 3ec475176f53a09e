#pragma once

#include "engine/LayerColor.h"

namespace orbix {

// An engine colour layer that lets go of everything it holds as soon as it leaves the stage, so a
// screen that is taken down frees its whole tree at once.
class OXLayerColor : public engine::LayerColor {
public:
    static OXLayerColor* create();
    void onExit() override;
};

}  // namespace orbix
