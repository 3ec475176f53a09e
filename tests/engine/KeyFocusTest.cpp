#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/KeyFocus.h"
#include "engine/Keyboard.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

// A scene of buttons, each named by its label in `pressed` when it fires.
class KeyFocusTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        View* view = View::create("test");
        // Frame and design size are equal, so the points in the tests need no scaling or offset.
        view->setFrameSize(Size(960, 640));
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
        Director::getInstance()->setView(view);
        scene_ = Scene::create();
        // The scene must be running before a test adds to it: touches and the focus frame go to
        // the running scene.
        Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        // Several tests register listeners or a key handler that capture locals of the test body
        // by reference. Those locals are gone by now, so nothing may be dispatched from here on,
        // and the singletons must not carry over into the next test.
        KeyFocus::destroyInstance();
        KeyDispatcher::destroyInstance();
        Director::destroyInstance();
        TouchDispatcher::destroyInstance();
        EngineTest::TearDown();
    }
    // Builds a 100 by 50 button centred on `at`: one placed at (300, 300) takes touches from x 250
    // to 350. The callback copies `label`, because it runs long after this call has returned.
    MenuItem* button(const std::string& label, const Vec2& at, Menu* menu) {
        Node* face = Node::create();
        face->setContentSize(Size(100, 50));
        MenuItemSprite* item =
            MenuItemSprite::create(face, Node::create(), [this, label](Ref*) { pressed.push_back(label); });
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }
    // Placed at the origin, so that item positions are also scene positions. A higher `z` puts the
    // menu in front, which decides who claims a touch where buttons overlap.
    Menu* menu(int z = 0) {
        Menu* m = Menu::create();
        m->setPosition(Vec2::ZERO);
        scene_->addChild(m, z);
        return m;
    }
    std::vector<std::string> labels(const std::vector<Node*>& items) {
        std::vector<std::string> out;
        // A node that was never named yields an empty string, so an unexpected item shows up as a
        // mismatch in the comparison.
        for (Node* item : items) out.push_back(names_[item]);
        return out;
    }
    // Use this rather than button() when the test will look the item up by node: button() alone
    // fills `pressed` on a press but leaves `names_` without an entry.
    MenuItem* named(const std::string& label, const Vec2& at, Menu* m) {
        MenuItem* item = button(label, at, m);
        names_[item] = label;
        return item;
    }

    Scene* scene_ = nullptr;
    // Labels in the order the buttons fired; an empty list proves that no callback ran.
    std::vector<std::string> pressed;
    std::map<Node*, std::string> names_;
};

TEST_F(KeyFocusTest, ItemAtFollowsTheClaimingRuleWithoutPressingAnything) {
    Menu* back = menu(0);
    MenuItem* under = named("under", Vec2(300, 300), back);
    Menu* front = menu(1);
    MenuItem* over = named("over", Vec2(320, 300), front);
    MenuItem* off = named("off", Vec2(600, 300), front);
    off->setEnabled(false);

    TouchDispatcher* touches = TouchDispatcher::getInstance();
    EXPECT_EQ(touches->itemAt(Vec2(320, 300)), over) << "the front-most menu wins";
    // The boxes span x 250 to 350 and 270 to 370, so 255 lies in the back button alone, while 320
    // lies in both.
    EXPECT_EQ(touches->itemAt(Vec2(255, 300)), under) << "where only the back button lies";
    EXPECT_EQ(touches->itemAt(Vec2(600, 300)), nullptr) << "disabled";
    front->setVisible(false);
    EXPECT_EQ(touches->itemAt(Vec2(320, 300)), under) << "a hidden menu takes nothing";
    // Shown again before it is disabled, so that the next answer can come from the disabled state
    // only.
    front->setVisible(true);
    front->setEnabled(false);
    EXPECT_EQ(touches->itemAt(Vec2(320, 300)), under) << "nor does a disabled one";

    // Asking left nothing pressed, selected or held.
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(over->isSelected());
    EXPECT_FALSE(under->isSelected());
    EXPECT_FALSE(back->isTrackingTouch());
    EXPECT_TRUE(touches->getTouches().empty());
}

TEST_F(KeyFocusTest, FocusVisitsTheButtonsInReachInReadingOrderAndWraps) {
    Menu* m = menu();
    named("top right", Vec2(700, 550), m);
    named("top left", Vec2(200, 545), m);  // a few points lower: still the same row
    named("middle", Vec2(450, 320), m);
    named("bottom", Vec2(450, 100), m)->setEnabled(false);
    named("hidden", Vec2(450, 200), m)->setVisible(false);
    Menu* cover = menu(1);
    named("cover", Vec2(700, 320), cover);
    named("covered", Vec2(705, 325), m);  // under the cover's button: a touch never reaches it
    // A button scrolled out of a clipping view is out of reach too.
    ScrollView* view = ScrollView::create(Size(200, 100));
    view->setPosition(Vec2(0, 0));
    scene_->addChild(view);
    Menu* inner = Menu::create();
    inner->setPosition(Vec2::ZERO);
    view->getContainer()->addChild(inner);
    named("scrolled away", Vec2(100, 400), inner);

    KeyFocus* focus = KeyFocus::getInstance();
    // The rows run from the top down and each row from left to right. "top left" at y 545 comes
    // before "top right" at y 550 because 5 points do not make a new row; "middle" and "cover"
    // share y 320 and are ordered by x.
    EXPECT_EQ(labels(focus->focusableItems()),
              (std::vector<std::string>{"top left", "top right", "middle", "cover"}));

    std::vector<std::string> visited;
    // Five steps over four buttons: the first step starts from no focus and lands on the first
    // button, the fifth wraps round to it.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(focus->focusNext());
        visited.push_back(names_[focus->getFocused()]);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"top left", "top right", "middle", "cover", "top left"}));
    ASSERT_TRUE(focus->focusPrevious());
    EXPECT_EQ(names_[focus->getFocused()], "cover") << "Shift+Tab wraps backwards";
    EXPECT_EQ(focus->getFrameNode()->getParent(), scene_) << "the frame is drawn on the running scene";
}

// Distance along the arrow is not the only measure. Going up from (480, 320), "up right" is 160
// points higher and "up" 180, yet "up" wins because it lies 20 points to the side and not 320.
// Going right, "up" is 20 points over but 180 above, so "up right" is the answer.
TEST_F(KeyFocusTest, ArrowsMoveToTheNearestButtonThatWayAndStopAtTheEdge) {
    Menu* m = menu();
    MenuItem* centre = named("centre", Vec2(480, 320), m);
    named("left", Vec2(200, 330), m);
    named("far left", Vec2(50, 320), m);
    named("up", Vec2(500, 500), m);
    named("up right", Vec2(800, 480), m);
    named("down", Vec2(480, 100), m);
    KeyFocus* focus = KeyFocus::getInstance();
    // Each case is a direction with y pointing up, and the label expected from the centre.
    const struct {
        int dx, dy;
        const char* expected;
    } cases[] = {{-1, 0, "left"}, {0, 1, "up"}, {0, -1, "down"}, {1, 0, "up right"}};
    for (const auto& c : cases) {
        // Back to the centre each time, so no case depends on where the one before it ended.
        focus->setFocused(centre);
        ASSERT_TRUE(focus->focusToward(c.dx, c.dy)) << c.expected;
        EXPECT_EQ(names_[focus->getFocused()], c.expected);
    }
    // Unlike focusNext(), the arrows do not wrap: at the edge the call returns false and the focus
    // stays put.
    focus->setFocused(m->getItemForLocation(Vec2(50, 320)));
    EXPECT_FALSE(focus->focusToward(-1, 0)) << "nothing further left";
    EXPECT_EQ(names_[focus->getFocused()], "far left");
}

TEST_F(KeyFocusTest, PressingTapsThroughTheTouchPathAndLosesAFocusThatWentOutOfReach) {
    Menu* m = menu();
    MenuItem* ok = named("ok", Vec2(300, 300), m);
    int heard = 0;
    TouchListener* listener = TouchListener::create();
    // Counts the touches that get past the menus to a listener on the scene.
    listener->onTouchesBegan = [&](const std::vector<Touch*>&) { ++heard; };
    TouchDispatcher::getInstance()->addListener(listener, scene_);

    KeyFocus* focus = KeyFocus::getInstance();
    EXPECT_FALSE(focus->pressFocused()) << "nothing focused";
    focus->setFocused(ok);
    EXPECT_TRUE(focus->pressFocused());
    EXPECT_EQ(pressed, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(heard, 0) << "the menu took the touch, as it does a finger's";
    // The press must also end its touch; one left open would still be listed here.
    EXPECT_TRUE(TouchDispatcher::getInstance()->getTouches().empty());

    // A board opening over the button takes it out of reach: no focus, no press.
    named("board", Vec2(300, 300), menu(1));
    // Reach is judged when the focus is asked for: nothing has told KeyFocus about the board since
    // the button was focused.
    EXPECT_EQ(focus->getFocused(), nullptr);
    EXPECT_FALSE(focus->pressFocused());
    // The static press() applies the same test to an item handed to it directly, so holding a
    // pointer to a button does not get round a cover.
    EXPECT_FALSE(KeyFocus::press(ok));
    EXPECT_EQ(pressed.size(), 1u);

    // A tap anywhere else reaches the listeners like any touch.
    KeyFocus::tapAt(Vec2(900, 50));
    EXPECT_EQ(heard, 1);
}

// Role is compared before depth. Of the two buttons in the pop-up the cancel one is pressed, and
// depth decides between the close buttons because both were marked with the default role.
TEST_F(KeyFocusTest, BackPressesTheHighestRoleInReachThenTheFrontMost) {
    KeyFocus* focus = KeyFocus::getInstance();
    EXPECT_FALSE(focus->pressBack()) << "no back button at all";

    Menu* board = menu(0);
    KeyFocus::markBackButton(named("board close", Vec2(800, 550), board));
    named("plain", Vec2(100, 100), board);
    EXPECT_TRUE(focus->pressBack());
    EXPECT_EQ(pressed.back(), "board close");

    Menu* popUp = menu(1);
    MenuItem* ok = named("ok", Vec2(400, 200), popUp);
    MenuItem* cancel = named("cancel", Vec2(550, 200), popUp);
    KeyFocus::markBackButton(ok, KeyFocus::BACK_ACKNOWLEDGE);
    KeyFocus::markBackButton(cancel, KeyFocus::BACK_CANCEL);
    EXPECT_EQ(KeyFocus::backRole(cancel), KeyFocus::BACK_CANCEL);
    // -1 stands for an item that was never marked.
    EXPECT_EQ(KeyFocus::backRole(board->getItemForLocation(Vec2(100, 100))), -1);
    EXPECT_TRUE(focus->pressBack());
    EXPECT_EQ(pressed.back(), "cancel");
    cancel->setVisible(false);  // a message pop-up: OK alone
    EXPECT_TRUE(focus->pressBack());
    EXPECT_EQ(pressed.back(), "ok");

    // Two boards' close buttons: the one in front.
    popUp->setVisible(false);
    Menu* upper = menu(2);
    KeyFocus::markBackButton(named("upper close", Vec2(300, 550), upper));
    EXPECT_TRUE(focus->pressBack());
    EXPECT_EQ(pressed.back(), "upper close");
    // Marking twice keeps one mark.
    const size_t children = ok->getChildrenCount();
    // The second call changes the role from BACK_ACKNOWLEDGE to BACK_CANCEL and leaves the child
    // count as it was. It works although the pop-up is hidden: marks and roles do not depend on
    // reach.
    KeyFocus::markBackButton(ok, KeyFocus::BACK_CANCEL);
    EXPECT_EQ(ok->getChildrenCount(), children);
    EXPECT_EQ(KeyFocus::backRole(ok), KeyFocus::BACK_CANCEL);
}

// Pictures that answer taps through a listener: focusable while shown and in sight, pressed by a
// tap the listener hears; never where a button would take the touch.
TEST_F(KeyFocusTest, TapTargetsTakeTheFocusWhereATapWouldReachTheirListener) {
    std::vector<Vec2> taps;
    TouchListener* listener = TouchListener::create();
    // Records where touches end, in scene points, to show both that a tap was completed and where
    // it landed.
    listener->onTouchesEnded = [&](const std::vector<Touch*>& touches) {
        for (Touch* t : touches) taps.push_back(t->getLocation());
    };
    TouchDispatcher::getInstance()->addListener(listener, scene_);
    // The anchor is set to the middle so that `at` is the picture's centre, the point where
    // press() is expected to tap.
    auto picture = [&](const std::string& label, const Vec2& at, Node* parent) {
        Node* node = Node::create();
        node->setContentSize(Size(80, 80));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(at);
        parent->addChild(node);
        KeyFocus::markTapTarget(node);
        names_[node] = label;
        return node;
    };
    Node* avatar = picture("avatar", Vec2(100, 500), scene_);
    picture("hidden", Vec2(300, 500), scene_)->setVisible(false);
    picture("under a button", Vec2(500, 500), scene_);
    named("button", Vec2(500, 500), menu(1));
    ScrollView* view = ScrollView::create(Size(200, 200));
    view->setPosition(Vec2(600, 0));
    scene_->addChild(view);
    picture("in view", Vec2(100, 100), view->getContainer());
    picture("scrolled away", Vec2(100, 400), view->getContainer());

    KeyFocus* focus = KeyFocus::getInstance();
    // The visible part of the scroll view is 200 points high, so the picture at y 400 is out of
    // sight. "in view" shows at about (700, 100) in the scene, which places it in the row below
    // the other two.
    EXPECT_EQ(labels(focus->focusableItems()), (std::vector<std::string>{"avatar", "button", "in view"}));
    ASSERT_TRUE(KeyFocus::press(avatar));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_TRUE(taps[0].equals(Vec2(100, 500), 1e-3f));
    // The tap went to the listener; no button's callback ran.
    EXPECT_TRUE(pressed.empty());
}

TEST_F(KeyFocusTest, PageKeysFlickAcrossTheFrontMostSwipeArea) {
    std::vector<std::string> heard;
    TouchListener* listener = TouchListener::create();
    // Makes a handler that logs its phase and the whole-number x of each touch, so a flick reads
    // as a short list of strings.
    auto record = [&heard](const char* phase) {
        return [&heard, phase](const std::vector<Touch*>& touches) {
            for (Touch* t : touches)
                heard.push_back(std::string(phase) + " " + std::to_string(int(t->getLocation().x)));
        };
    };
    listener->onTouchesBegan = record("began");
    listener->onTouchesMoved = record("moved");
    listener->onTouchesEnded = record("ended");
    TouchDispatcher::getInstance()->addListener(listener, scene_);
    KeyFocus* focus = KeyFocus::getInstance();
    EXPECT_FALSE(focus->swipePage(1)) << "no swipe area shown";

    // Marked but not shown: a hidden area must not receive the flick, so the result stays false.
    Node* hidden = Node::create();
    hidden->setContentSize(Size(100, 100));
    hidden->setVisible(false);
    scene_->addChild(hidden);
    KeyFocus::markSwipeArea(hidden);
    EXPECT_FALSE(focus->swipePage(1));

    Node* cards = Node::create();
    cards->setContentSize(Size(400, 300));
    cards->setPosition(Vec2(100, 100));
    scene_->addChild(cards);
    KeyFocus::markSwipeArea(cards);
    ASSERT_TRUE(focus->swipePage(1));
    // The area spans x 100 to 500, so the finger starts at its centre, 300, and travels half the
    // width: 300 - 200 = 100 for the next page, 300 + 200 = 500 for the previous one.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 300", "moved 100", "ended 100"}))
        << "next page: the finger goes left";
    heard.clear();
    ASSERT_TRUE(focus->swipePage(-1));
    EXPECT_EQ(heard, (std::vector<std::string>{"began 300", "moved 500", "ended 500"}));
}

// A list the player scrolls: a button half out of view comes wholly in when the focus lands on it;
// a text box marked to scroll takes the focus only while it has more than it shows, and Up and
// Down then scroll it to each end and report the end.
TEST_F(KeyFocusTest, FocusScrollsAListToShowItsButtonAndScrollsAMarkedBox) {
    Node* list = Node::create();
    list->setContentSize(Size(300, 600));
    ScrollView* view = ScrollView::create(Size(300, 200), list);
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setBounceable(false);
    view->setPosition(100, 100);
    scene_->addChild(view);
    Menu* inList = Menu::create();
    inList->setPosition(Vec2::ZERO);
    list->addChild(inList);
    // Rows 0..200 show at offset 0; the button spans 175..225 in the list.
    MenuItem* half = named("half", Vec2(150, 200), inList);
    KeyFocus* focus = KeyFocus::getInstance();
    ASSERT_EQ(labels(focus->focusableItems()), std::vector<std::string>{"half"});
    focus->setFocused(half);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -25));
    EXPECT_FALSE(focus->scrollFocused(-1)) << "a button is no scroll area";

    Node* text = Node::create();
    text->setContentSize(Size(300, 150));
    ScrollView* box = ScrollView::create(Size(300, 100), text);
    box->setDirection(ScrollView::Direction::VERTICAL);
    box->setBounceable(false);
    box->setPosition(500, 100);
    scene_->addChild(box);
    KeyFocus::markScrollArea(box);
    focus->setFocused(box);
    EXPECT_EQ(focus->getFocused(), box);
    EXPECT_FALSE(focus->pressFocused());
    // A notch at a time toward the first line, the last step only as far as the end.
    const float step = ScrollView::WHEEL_STEP;
    EXPECT_TRUE(focus->scrollFocused(1));
    EXPECT_EQ(box->getContentOffset(), Vec2(0, -step));
    EXPECT_TRUE(focus->scrollFocused(1));
    EXPECT_EQ(box->getContentOffset(), Vec2(0, -50));
    EXPECT_FALSE(focus->scrollFocused(1));
    EXPECT_TRUE(focus->scrollFocused(-1));
    EXPECT_TRUE(focus->scrollFocused(-1));
    EXPECT_FALSE(focus->scrollFocused(-1));
    EXPECT_EQ(box->getContentOffset(), Vec2(0, 0));
    // Everything shown, nothing to scroll: the box gives the focus up.
    text->setContentSize(Size(300, 100));
    EXPECT_EQ(focus->getFocused(), nullptr);
    EXPECT_EQ(labels(focus->focusableItems()), std::vector<std::string>{"half"});
}

TEST_F(KeyFocusTest, KeysReachTheOneHandlerAndUnknownKeysNobody) {
    KeyDispatcher* keys = KeyDispatcher::getInstance();
    EXPECT_FALSE(keys->dispatch(KeyEvent{Key::ESCAPE}));
    std::vector<Key> heard;
    // Takes Escape and declines the rest, which separates two kinds of false: Tab is heard and
    // refused, while an unknown key never gets to the handler.
    keys->setHandler([&](const KeyEvent& e) {
        heard.push_back(e.key);
        return e.key == Key::ESCAPE;
    });
    EXPECT_TRUE(keys->dispatch(KeyEvent{Key::ESCAPE}));
    EXPECT_FALSE(keys->dispatch(KeyEvent{Key::TAB}));
    EXPECT_FALSE(keys->dispatch(KeyEvent{Key::UNKNOWN}));
    EXPECT_EQ(heard, (std::vector<Key>{Key::ESCAPE, Key::TAB}));
}

}  // namespace
