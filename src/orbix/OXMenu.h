#pragma once

#include "engine/Menu.h"

namespace orbix {

// An engine menu that lets go of everything it holds as soon as it leaves the stage, so a
// screen that is taken down frees its whole tree at once.
class OXMenu : public engine::Menu {
public:
    static OXMenu* create();
    void onExit() override;
};

}  // namespace orbix
