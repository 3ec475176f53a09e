#include "screens/GenreWidgets.h"

#include <algorithm>

#include "engine/KeyFocus.h"
#include "engine/Sprite.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/ScreenUtils.h"
#include "world/Face.h"

namespace GenreWidgets {

namespace {

// Scales the caption by the inverse of the button's own stretch so that the two cancel out. A
// frame 300 points wide squeezed to 150 gives scaleX 0.5 and a caption scale of 2, which leaves
// the letters at their natural width.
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
        // The scale from pillButton is not worked out again here, so the new frame should have the
        // size of the first one.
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

BoardFrame boardFrame(engine::Node* parent, const engine::Size& screen, engine::MenuItem::Callback onClose) {
    BoardFrame made;
    made.board = Face::createWithSpriteFrameName("convertion_bg.png");
    made.board->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    parent->addChild(made.board);
    const engine::Size board = made.board->getContentSize();
    made.menu = orbix::OXMenu::create();
    made.menu->setPosition(0, 0);
    made.board->addChild(made.menu);
    if ((made.close = Utils::createButton("close1.png", "close2.png"))) {
        const engine::Size button = made.close->getContentSize();
        made.close->setPosition(board.width + button.width * 0.5f - 20, board.height - button.height * 0.5f);
        made.close->setCallback(std::move(onClose));
        made.menu->addChild(made.close);
        engine::KeyFocus::markBackButton(made.close);
    }
    return made;
}

ConfirmPopUp confirmPopUp(engine::Node* parent, const engine::Size& screen, const std::string& title,
                          engine::MenuItem::Callback onOk, engine::MenuItem::Callback onCancel) {
    ConfirmPopUp made;
    made.popUp = Face::createWithSpriteFrameName("pop-up-bg.png");
    made.popUp->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    parent->addChild(made.popUp, 5);
    made.popUp->setModal(true);
    const engine::Size size = made.popUp->getContentSize();

    engine::Label* heading = label(title, TITLE_FONT, 30, engine::Color3B(255, 255, 255));
    heading->setPosition(size.width * 0.5f, size.height - 45);
    made.popUp->addChild(heading);
    made.message = Utils::createLabel(" ", TEXT_FONT, BodyText::size(17));
    made.message->setColor(engine::Color3B(255, 255, 255));
    made.message->setDimensions(size.width - 50, 120);
    made.message->setAnchorPoint(engine::Vec2(0.5f, 1));
    made.message->setPosition(size.width * 0.5f, size.height - 75);
    made.popUp->addChild(made.message);
    if (BodyText::isEnlarged())
        BodyBox::create(made.popUp, engine::Rect(25, 85, size.width - 50, size.height - 75 - 85),
                        {made.message});

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    made.popUp->addChild(menu);
    if ((made.ok = Utils::createButton("ok-button1.png", "ok-button2.png"))) {
        made.ok->setPosition(125, 50);
        made.ok->setCallback(std::move(onOk));
        menu->addChild(made.ok);
        engine::KeyFocus::markBackButton(made.ok, engine::KeyFocus::BACK_ACKNOWLEDGE);
    }
    if ((made.cancel = Utils::createButton("cancel-button1.png", "cancel-button2.png"))) {
        made.cancel->setPosition(275, 50);
        made.cancel->setCallback(std::move(onCancel));
        menu->addChild(made.cancel);
        engine::KeyFocus::markBackButton(made.cancel, engine::KeyFocus::BACK_CANCEL);
    }
    made.popUp->setVisible(false);
    return made;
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
    // A text of 200 points in a box of 150 gets scale 0.75. One that fits is set back to 1, so a
    // label shrunk for a long text recovers with a shorter one.
    label->setScale(natural > width && natural > 0 ? width / natural : 1.0f);
}

}  // namespace GenreWidgets
