#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/KeyFocus.h"
#include "engine/Keyboard.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TextLayout.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

// What speech reads of the focus: a button's name (its provider, or the texts it shows) and the
// texts of a pop-up, and the word that the focus moved.
class KeyFocusLabelTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        View* view = View::create("test");
        view->setFrameSize(Size(960, 640));
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
        Director::getInstance()->setView(view);
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        menu_ = Menu::create();
        menu_->setPosition(Vec2::ZERO);
        scene_->addChild(menu_);
    }
    void TearDown() override {
        KeyFocus::destroyInstance();
        KeyDispatcher::destroyInstance();
        Director::destroyInstance();
        TouchDispatcher::destroyInstance();
        EngineTest::TearDown();
    }
    static Label* text(const std::string& shown, const Vec2& at) {
        Label* label = Label::createWithTTF(shown, FALLBACK_FONT_FILE, 20);
        label->setPosition(at);
        return label;
    }
    // A button of two faces, each showing the caption, as the game's buttons are.
    MenuItemSprite* button(const std::string& caption, const Vec2& at) {
        Node* normal = Node::create();
        Node* selected = Node::create();
        for (Node* face : {normal, selected}) {
            face->setContentSize(Size(100, 50));
            face->addChild(text(caption, Vec2(50, 25)));
        }
        MenuItemSprite* item = MenuItemSprite::create(normal, selected);
        item->setPosition(at);
        menu_->addChild(item);
        return item;
    }

    Scene* scene_ = nullptr;
    Menu* menu_ = nullptr;
};

TEST_F(KeyFocusLabelTest, AButtonIsCalledByWhatItShowsUnlessItHasAProvider) {
    MenuItemSprite* start = button("Start game", Vec2(300, 300));
    EXPECT_EQ(KeyFocus::labelOf(start), "Start game") << "the hidden pressed face is not read twice";

    MenuItemSprite* picture = MenuItemSprite::create(Node::create(), Node::create());
    EXPECT_EQ(KeyFocus::labelOf(picture), "") << "a picture shows no text";

    int asked = 0;
    KeyFocus::setLabel(start, [&asked] { return "Start game, new " + std::to_string(++asked); });
    EXPECT_EQ(KeyFocus::labelOf(start), "Start game, new 1");
    EXPECT_EQ(KeyFocus::labelOf(start), "Start game, new 2") << "made when asked, so it tells the state";
    KeyFocus::setLabel(start, "Play");
    EXPECT_EQ(KeyFocus::labelOf(start), "Play") << "a second label replaces the first";
}

TEST_F(KeyFocusLabelTest, APopUpsTextsComeInReadingOrderWithoutItsButtonsOrHiddenLines) {
    Node* popUp = Node::create();
    scene_->addChild(popUp);
    popUp->addChild(text("second line, left", Vec2(200, 300)));
    popUp->addChild(text("second line, right", Vec2(500, 302)));
    popUp->addChild(text("Title", Vec2(480, 400)));
    Label* hidden = text("hidden", Vec2(480, 350));
    hidden->setVisible(false);
    popUp->addChild(hidden);
    popUp->addChild(text(" ", Vec2(480, 250)));
    Menu* menu = Menu::create();
    popUp->addChild(menu);
    Node* face = Node::create();
    face->addChild(text("OK", Vec2(0, 0)));
    menu->addChild(MenuItemSprite::create(face, Node::create()));
    EXPECT_EQ(KeyFocus::textsOf(popUp),
              (std::vector<std::string>{"Title", "second line, left", "second line, right"}));
}

TEST_F(KeyFocusLabelTest, TheListenerHearsEachMoveToAnotherButtonOnce) {
    MenuItemSprite* first = button("first", Vec2(200, 300));
    MenuItemSprite* second = button("second", Vec2(500, 300));
    std::vector<std::string> heard;
    KeyFocus* focus = KeyFocus::getInstance();
    focus->setFocusListener([&heard](Node* node) { heard.push_back(KeyFocus::labelOf(node)); });
    ASSERT_TRUE(focus->focusNext());
    ASSERT_TRUE(focus->focusNext());
    focus->setFocused(second);
    ASSERT_TRUE(focus->focusNext());
    focus->clearFocus();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(focus->getFocused(), nullptr);
    (void)first;
}

}  // namespace
