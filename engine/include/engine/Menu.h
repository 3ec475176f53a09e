#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {

class Touch;

// A layer of menu items that takes the touches beginning on them (see TouchDispatcher). While a
// touch is held, the item under it shows as selected; the item under it when it lifts fires, if
// the menu, the item and their ancestors are still shown and enabled. Inside a clipping scroll
// view only the part that shows through the view can be pressed. One touch at a time: a second
// finger on one of its items while the first is held is taken and ignored.
class Menu : public Layer {
public:
    Menu() { addTouchNodes(1); }
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithItems(std::vector<MenuItem*>{first, rest...});
    }
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The enabled, visible item whose box holds the point (world points), front-most first.
    MenuItem* getItemForLocation(const Vec2& location) const;
    MenuItem* getSelectedItem() const { return selectedItem_; }
    bool isTrackingTouch() const { return trackedTouch_ != nullptr; }

    // The item a touch beginning here (world points) would press: the menu is enabled and visible,
    // the point is not clipped away and lies on an item. Asks without pressing anything.
    MenuItem* itemClaimedAt(const Vec2& location) const;

    // The dispatcher's side. claimTouch takes the touch when it is on one of the items (tracking
    // it only when the menu is free); the rest follow for claimed touches only.
    bool claimTouch(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);

    void onExit() override;

private:
    void select(MenuItem* item);

    bool enabled_ = true;
    Touch* trackedTouch_ = nullptr;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
