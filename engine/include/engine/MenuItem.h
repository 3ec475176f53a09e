#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

// Something in a menu that can be pressed. The anchor starts at the centre. It fires its callback
// (with itself as the sender) when activated while enabled.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    bool init() override { return init(nullptr); }
    virtual bool init(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Pressed and released: the menu calls these as a touch comes and goes.
    virtual void selected();
    virtual void unselected();
    virtual void activate();

    // The item's box in its parent's space.
    Rect rect() const { return getBoundingBox(); }

    void onExit() override;

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A menu item shown by one of two or three images: normal, selected (while pressed) and, when
// given, disabled. The images become its children, placed at its origin; its size is the normal
// image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image, int z);
    void updateImages();

    RefPtr<Node> normal_;
    RefPtr<Node> selectedImage_;
    RefPtr<Node> disabled_;
};

}  // namespace engine
