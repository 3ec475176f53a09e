/*
 * Runs the engine menu's exit first, then detaches and cleans up children.
 */
#include "orbix/OXMenu.h"

namespace orbix {

OXMenu* OXMenu::create() {
    return engine::createObject<OXMenu>();
}

void OXMenu::onExit() {
    engine::Menu::onExit();
    removeAllChildrenWithCleanup(true);
}

}  // namespace orbix
