/*
 * Turns touches into button presses. A claimed touch becomes the tracked one and presses the item
 * beneath it; each move presses whatever item is now under that finger, and the touch's end
 * activates the item only if it is still pressed and still under it. All changes of the pressed
 * item go through select(), which keeps at most one pressed. Leaving the stage drops the press
 * without activating anything.
 */
#include "engine/Menu.h"

#include "Stage.h"
#include "engine/RefCast.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createObject<Menu>();
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    return createObjectWith<Menu>([&](Menu& menu) { return menu.initWithItems(items); });
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
}

MenuItem* Menu::getItemForLocation(const Vec2& location) const {
    const auto& children = getChildren();
    // Runs backwards because later children are drawn on top, so where two items overlap the upper
    // one gets the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = kindCast<MenuItem>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(location);
        if (Rect(Vec2::ZERO, item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == selectedItem_.get()) return;
    // The old item is released before the new one is pressed, so two never show pressed together.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

MenuItem* Menu::itemClaimedAt(const Vec2& location) const {
    if (!enabled_ || !isVisible() || !insideClipping(this, location)) return nullptr;
    return getItemForLocation(location);
}

bool Menu::claimTouch(Touch* touch) {
    MenuItem* item = touch ? itemClaimedAt(touch->getLocation()) : nullptr;
    if (!item) return false;
    // A touch on a button is the menu's even while another finger holds it: it is swallowed, so
    // the screen's own listeners never take a button press for a tap on the play area.
    if (trackedTouch_) return true;
    trackedTouch_ = touch;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (touch != trackedTouch_) return;
    // The item under the finger shows pressed; sliding off leaves none pressed.
    select(getItemForLocation(touch->getLocation()));
}

void Menu::touchEnded(Touch* touch) {
    if (touch != trackedTouch_) return;
    // The touch and the pressed item are cleared before activate(), so a callback finds the menu
    // ready for a new press; the local reference keeps the item for the checks that follow.
    trackedTouch_ = nullptr;
    RefPtr<MenuItem> item = selectedItem_;
    select(nullptr);
    if (item && enabled_ && shownOnStage(this) && insideClipping(this, touch->getLocation()) &&
        getItemForLocation(touch->getLocation()) == item.get())
        item->activate();
}

void Menu::touchCancelled(Touch* touch) {
    if (touch != trackedTouch_) return;
    trackedTouch_ = nullptr;
    select(nullptr);
}

void Menu::onExit() {
    trackedTouch_ = nullptr;
    select(nullptr);
    Layer::onExit();
}

}  // namespace engine
