#include "screens/GenreWidgets.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "orbix/OXMenu.h"
#include "screens/ScreenUtils.h"

namespace GenreWidgets {

namespace {

void addCaption(engine::Node* image, const std::string& text, float fontSize, float scaleX, float scaleY) {
    if (!image) return;
    engine::Label* caption = label(text, TITLE_FONT, fontSize, engine::Color3B(255, 255, 255));
    if (!caption) return;
    caption->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(1, -1), 0);
    const engine::Size size = image->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    caption->setScale(1 / scaleX, 1 / scaleY);
    image->addChild(caption, 1, Utils::BUTTON_CAPTION_TAG);
}

}  // namespace

engine::MenuItemSprite* pillButton(const std::string& frame, const std::string& text, float width,
                                   float height, float fontSize) {
    engine::MenuItemSprite* button = Utils::createButton(frame, frame);
    if (!button) return nullptr;
    const engine::Size size = button->getContentSize();
    const float scaleX = width / size.width;
    const float scaleY = height / size.height;
    button->setScale(scaleX, scaleY);
    // The pressed image is a shade darker, as the game's other buttons are.
    button->getSelectedImage()->setColor(engine::Color3B(190, 190, 190));
    addCaption(button->getNormalImage(), text, fontSize, scaleX, scaleY);
    addCaption(button->getSelectedImage(), text, fontSize, scaleX, scaleY);
    return button;
}

void setPillText(engine::MenuItemSprite* button, const std::string& text) {
    if (!button) return;
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        if (!image) continue;
        auto* caption = dynamic_cast<engine::Label*>(image->getChildByTag(Utils::BUTTON_CAPTION_TAG));
        if (caption && caption->getString() != text) {
            caption->setString(text);
            caption->setDimensions(0, 0);
        }
    }
}

void setPillFrame(engine::MenuItemSprite* button, const std::string& frame) {
    if (!button) return;
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) sprite->setSpriteFrame(frame);
    }
}

engine::Menu* boardMenu(engine::Node* board) {
    for (engine::Node* child : board->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu;
    engine::Menu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    board->addChild(menu);
    return menu;
}

engine::Label* label(const std::string& text, const char* font, float size, const engine::Color3B& colour) {
    engine::Label* made = Utils::createLabel(text, font, size);
    if (!made) return nullptr;
    made->setDimensions(0, 0);
    made->setColor(colour);
    return made;
}

void setText(engine::Label* label, const std::string& text) {
    if (label && label->getString() != text) label->setString(text);
}

void fitWidth(engine::Label* label, float width) {
    if (!label) return;
    const float natural = label->getContentSize().width;
    label->setScale(natural > width && natural > 0 ? width / natural : 1.0f);
}

}  // namespace GenreWidgets
