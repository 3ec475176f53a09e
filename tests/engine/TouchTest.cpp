#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VisualFixture.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

namespace {

// A running scene with a board (a plain node) holding a menu with one 40 x 20 button centred at
// (100, 100), and a way to record what listeners hear.
class TouchTest : public VisualTest {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        board = Node::create();
        scene->addChild(board, 5);
        button = MenuItemSprite::create(box(40, 20), box(40, 20), [this](Ref*) { ++fired; });
        button->setPosition(100, 100);
        menu = Menu::create(button);
        board->addChild(menu);
    }
    void TearDown() override {
        TouchDispatcher::destroyInstance();
        VisualTest::TearDown();
    }
    static Node* box(float w, float h) {
        Node* node = Node::create();
        node->setContentSize(Size(w, h));
        return node;
    }
    // A node whose listener writes "<name> <phase> <ids>" for every call.
    Node* listeningNode(const std::string& name, Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        TouchListener* listener = TouchListener::create();
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches) {
                std::string ids;
                for (Touch* t : touches) ids += std::to_string(t->getId());
                heard.push_back(name + " " + phase + " " + ids);
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        TouchDispatcher::getInstance()->addListener(listener, node);
        return node;
    }
    static void touch(TouchPhase phase, const Vec2& at, int id = 0) {
        TouchDispatcher::getInstance()->dispatchTouch(phase, id, at);
    }
    void tap(const Vec2& at) {
        touch(TouchPhase::BEGAN, at);
        touch(TouchPhase::ENDED, at);
    }

    Scene* scene = nullptr;
    Node* board = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* button = nullptr;
    int fired = 0;
    std::vector<std::string> heard;
};

TEST_F(TouchTest, TouchOnAButtonBelongsToTheMenuAndAnyOtherToTheListeners) {
    listeningNode("screen", scene);
    tap(Vec2(110, 105));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(heard.empty());

    tap(Vec2(300, 300));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"screen began 0", "screen ended 0"}));

    // Two fingers at once: the one on the button is the menu's, the other is heard alone.
    heard.clear();
    TouchDispatcher::getInstance()->dispatchTouches(TouchPhase::BEGAN,
                                                    {{1, Vec2(100, 100)}, {2, Vec2(5, 5)}});
    TouchDispatcher::getInstance()->dispatchTouches(TouchPhase::MOVED,
                                                    {{1, Vec2(101, 100)}, {2, Vec2(6, 5)}});
    TouchDispatcher::getInstance()->dispatchTouches(TouchPhase::ENDED,
                                                    {{1, Vec2(101, 100)}, {2, Vec2(6, 5)}});
    EXPECT_EQ(heard, (std::vector<std::string>{"screen began 2", "screen moved 2", "screen ended 2"}));
    EXPECT_EQ(fired, 2);

    // A second finger on a button of a menu that is already held is still the menu's: the
    // listeners never hear it, and only the first finger presses.
    heard.clear();
    touch(TouchPhase::BEGAN, Vec2(100, 100), 1);
    touch(TouchPhase::BEGAN, Vec2(105, 100), 2);
    touch(TouchPhase::ENDED, Vec2(105, 100), 2);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(fired, 2);
    touch(TouchPhase::ENDED, Vec2(100, 100), 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(fired, 3);
}

TEST_F(TouchTest, HiddenOrDisabledButtonsNeverTakeTheTouch) {
    listeningNode("screen", scene);
    struct Case {
        const char* name;
        std::function<void(bool)> set;  // true: the blocking state, false: back to normal
    };
    const Case cases[] = {
        {"item disabled", [this](bool on) { button->setEnabled(!on); }},
        {"item hidden", [this](bool on) { button->setVisible(!on); }},
        {"menu disabled", [this](bool on) { menu->setEnabled(!on); }},
        {"menu hidden", [this](bool on) { menu->setVisible(!on); }},
        {"board hidden", [this](bool on) { board->setVisible(!on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        c.set(true);
        tap(Vec2(100, 100));
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(heard.size(), 2u);
        c.set(false);
    }
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 1);
}

TEST_F(TouchTest, ButtonShowsPressedWhileHeldAndFiresOnlyWhenLiftedOnIt) {
    Node* normal = button->getNormalImage();
    Node* pressed = button->getSelectedImage();
    touch(TouchPhase::BEGAN, Vec2(100, 100));
    EXPECT_TRUE(button->isSelected());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());

    // Sliding off lets go of the press; lifting there fires nothing.
    touch(TouchPhase::MOVED, Vec2(200, 100));
    EXPECT_FALSE(button->isSelected());
    EXPECT_TRUE(normal->isVisible());
    touch(TouchPhase::ENDED, Vec2(200, 100));
    EXPECT_EQ(fired, 0);

    // Back on before lifting fires it; so does a lift on it with no move.
    touch(TouchPhase::BEGAN, Vec2(100, 100));
    touch(TouchPhase::MOVED, Vec2(200, 100));
    touch(TouchPhase::MOVED, Vec2(90, 95));
    touch(TouchPhase::ENDED, Vec2(90, 95));
    EXPECT_EQ(fired, 1);

    // A board that hides while the finger is down does not fire; a cancelled touch neither.
    touch(TouchPhase::BEGAN, Vec2(100, 100));
    board->setVisible(false);
    touch(TouchPhase::ENDED, Vec2(100, 100));
    board->setVisible(true);
    touch(TouchPhase::BEGAN, Vec2(100, 100));
    TouchDispatcher::getInstance()->cancelAllTouches();
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(fired, 1);

    // A disabled button shows its disabled image when it has one, else the normal one.
    button->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
    Node* greyed = box(40, 20);
    button->setDisabledImage(greyed);
    EXPECT_TRUE(greyed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    button->setEnabled(true);
    EXPECT_FALSE(greyed->isVisible());
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(TouchTest, ListenersHearFrontMostFirstWhetherShownOrNot) {
    Node* back = listeningNode("back", scene, -1);
    listeningNode("middle", scene, 0);
    listeningNode("top", board, 3);  // board is at z 5: in front of both
    Node* hidden = listeningNode("hidden-front", scene, 9);
    hidden->setVisible(false);
    listeningNode("under-back", back, -2);

    touch(TouchPhase::BEGAN, Vec2(1, 1));
    EXPECT_EQ(heard, (std::vector<std::string>{"hidden-front began 0", "top began 0", "middle began 0",
                                               "back began 0", "under-back began 0"}));
}

// Drawing order decides between a parent and its own children (before those of negative z, after
// the rest) and between siblings of one z (the later added is in front); nodes off the stage hear
// nothing.
TEST_F(TouchTest, ListenersOfParentsAndChildrenHearInDrawingOrder) {
    Node* parent = listeningNode("parent", scene, 1);
    listeningNode("child-below", parent, -1);
    listeningNode("child-first", parent, 2);
    listeningNode("child-second", parent, 2);
    listeningNode("child-zero", parent, 0);
    Node* offStage = Node::create();
    offStage->retain();
    listeningNode("off-stage", offStage);

    touch(TouchPhase::BEGAN, Vec2(1, 1));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"child-second began 0", "child-first began 0", "child-zero began 0",
                                        "parent began 0", "child-below began 0"}));
    offStage->release();
}

TEST_F(TouchTest, FrontMenuTakesOverlappingTouches) {
    int frontFired = 0;
    auto* front = MenuItemSprite::create(box(40, 20), box(40, 20), [&](Ref*) { ++frontFired; });
    front->setPosition(100, 100);
    Menu* frontMenu = Menu::create(front);
    scene->addChild(frontMenu, 10);
    tap(Vec2(100, 100));
    EXPECT_EQ(frontFired, 1);
    EXPECT_EQ(fired, 0);

    // Between touches the menus move, go and come: each touch meets the tree as it is then.
    scene->reorderChild(frontMenu, 1);
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 1);
    scene->reorderChild(frontMenu, 10);
    tap(Vec2(100, 100));
    EXPECT_EQ(frontFired, 2);
    frontMenu->retain();
    scene->removeChild(frontMenu, false);
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 2);
    board->addChild(frontMenu, 1);
    frontMenu->release();
    tap(Vec2(100, 100));
    EXPECT_EQ(frontFired, 3);
    EXPECT_EQ(fired, 2);

    // A menu filled after a touch found it empty, and one emptied after a touch.
    frontMenu->removeFromParent();
    Menu* later = Menu::create();
    scene->addChild(later, 10);
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 3);
    int laterFired = 0;
    auto* item = MenuItemSprite::create(box(40, 20), box(40, 20), [&](Ref*) { ++laterFired; });
    item->setPosition(100, 100);
    later->addChild(item);
    tap(Vec2(100, 100));
    EXPECT_EQ(laterFired, 1);
    EXPECT_EQ(fired, 3);
    later->removeAllChildren();
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 4);
}

TEST_F(TouchTest, AShownModalNodeKeepsTouchesFromEverythingBeneathIt) {
    // A board layer (with its own listener) holds a dim layer and a pop-up; the old board's button
    // and a listener of the play area lie beneath.
    listeningNode("play", scene, 0);
    Node* layer = listeningNode("layer", scene, 8);
    Node* popUp = listeningNode("pop-up", layer, 1);
    int okFired = 0;
    auto* ok = MenuItemSprite::create(box(40, 20), box(40, 20), [&](Ref*) { ++okFired; });
    ok->setPosition(300, 100);
    popUp->addChild(Menu::create(ok));
    Node* front = listeningNode("in front, not modal", scene, 9);
    popUp->setModal(true);

    // Shown: the button beneath is dead, only the pop-up's line hears; its own button works.
    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"pop-up began 0", "layer began 0", "pop-up ended 0",
                                               "layer ended 0"}));
    tap(Vec2(300, 100));
    EXPECT_EQ(okFired, 1);

    // Hidden itself or through its layer: everything reacts again.
    for (Node* hide : {popUp, layer}) {
        heard.clear();
        hide->setVisible(false);
        tap(Vec2(100, 100));
        EXPECT_EQ(fired, 1);
        tap(Vec2(5, 5));
        EXPECT_EQ(heard.size(), 8u);
        hide->setVisible(true);
        fired = 0;
    }

    // The front-most modal node wins: a second one in front shuts the first one's button off.
    front->setModal(true);
    heard.clear();
    tap(Vec2(300, 100));
    EXPECT_EQ(okFired, 1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"in front, not modal began 0", "in front, not modal ended 0"}));
}

TEST_F(TouchTest, ButtonsScrolledOutOfAViewCannotBePressed) {
    // The button's menu moves into a 150 x 60 view at the origin; the button sits at (100, 100) of
    // the container, above what the view shows until the container is scrolled down.
    ScrollView* view = ScrollView::create(Size(150, 60), Node::create());
    scene->addChild(view);
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    view->getContainer()->addChild(menu);
    menu->release();
    listeningNode("screen", scene);

    tap(Vec2(100, 100));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(heard.size(), 2u);
    view->setContentOffset(Vec2(0, -60));  // now at (80..120, 30..50), inside the view
    tap(Vec2(100, 40));
    EXPECT_EQ(fired, 1);
}

TEST_F(TouchTest, TouchesKnowWhereTheyStartedAndWereLast) {
    std::vector<Vec2> seen;
    Node* node = Node::create();
    scene->addChild(node);
    TouchListener* listener = TouchListener::create();
    listener->onTouchesMoved = [&](const std::vector<Touch*>& touches) {
        seen = {touches[0]->getLocation(), touches[0]->getPreviousLocation(), touches[0]->getStartLocation()};
    };
    TouchDispatcher::getInstance()->addListener(listener, node);

    touch(TouchPhase::BEGAN, Vec2(10, 10));
    touch(TouchPhase::MOVED, Vec2(20, 15));
    touch(TouchPhase::MOVED, Vec2(30, 40));
    EXPECT_EQ(seen, (std::vector<Vec2>{{30, 40}, {20, 15}, {10, 10}}));

    // Moves and ends of a finger that never came down are nobody's business.
    seen.clear();
    touch(TouchPhase::MOVED, Vec2(1, 1), 7);
    touch(TouchPhase::ENDED, Vec2(1, 1), 7);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(TouchDispatcher::getInstance()->getTouches().size(), 1u);
}

TEST_F(TouchTest, ListenersGoWhenTheirNodeLeavesTheStage) {
    Node* first = listeningNode("first", scene, 2);
    Node* second = listeningNode("second", scene, 1);
    // The front listener takes the other one's node away while the batch is being handed out.
    TouchListener* remover = TouchListener::create();
    remover->onTouchesBegan = [&](const std::vector<Touch*>&) { second->removeFromParent(); };
    TouchDispatcher::getInstance()->addListener(remover, first);

    touch(TouchPhase::BEGAN, Vec2(1, 1));
    EXPECT_EQ(heard, (std::vector<std::string>{"first began 0"}));
    EXPECT_EQ(TouchDispatcher::getInstance()->getListenerCount(), 2u);

    first->removeFromParent();
    EXPECT_EQ(TouchDispatcher::getInstance()->getListenerCount(), 0u);
    heard.clear();
    touch(TouchPhase::ENDED, Vec2(1, 1));
    EXPECT_TRUE(heard.empty());

    // One registered on a node that never went on stage goes with the node.
    {
        RefPtr<Node> offStage = Node::create();
        TouchDispatcher::getInstance()->addListener(TouchListener::create(), offStage);
        EXPECT_EQ(TouchDispatcher::getInstance()->getListenerCount(), 1u);
    }
    pool_->drain();
    EXPECT_EQ(TouchDispatcher::getInstance()->getListenerCount(), 0u);
}

}  // namespace
