/*
 * Keeps the enabled and pressed state of a button and runs its callback, while the sprite variant
 * shows that state by switching between up to three child images. Each state setter of the variant
 * changes the base flag first and then calls updateImages(), which reads the flags to choose the
 * one visible image. Changing an image goes through replaceImage(), which ends with the same
 * refresh.
 */
#include "engine/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createObject<MenuItem>(std::move(callback));
}

bool MenuItem::init(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // Held through the call: a callback may remove its own button.
    RefPtr<MenuItem> keep = this;
    // Run from a copy, so the function stays whole even if callback_ changes while it runs.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::onExit() {
    // A press in progress does not survive leaving the stage.
    if (selected_) unselected();
    Node::onExit();
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return createObject<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image, int z) {
    if (image == slot.get()) return;
    if (slot) removeChild(slot, true);
    // The slot takes its reference before the image leaves its old parent, whose release could
    // otherwise be the last one. The removal itself is needed because addChild() refuses a node
    // that has a parent.
    slot = image;
    if (image) {
        image->removeFromParentAndCleanup(false);
        addChild(image, z);
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, 0);
    // Only the normal image sets the touchable size; clearing it leaves the former size in place.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, 0);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image, 0);
}

void MenuItemSprite::updateImages() {
    // One image at a time; a missing selected or disabled image falls back to the normal one.
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_;
    for (Node* image : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

}  // namespace engine
