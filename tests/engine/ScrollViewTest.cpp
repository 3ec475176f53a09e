#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "VisualFixture.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

namespace {

// A 500 x 1250 list in a 500 x 450 vertical view at (5, 50), as the statistics board has it.
class ScrollViewTest : public VisualTest {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        list = Node::create();
        list->setContentSize(Size(500, 1250));
        view = ScrollView::create(Size(500, 450), list);
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setPosition(5, 50);
        scene->addChild(view);
    }
    // Plays a whole one-finger gesture with a single move and no frame stepped in between, so the
    // offset is expected to have changed by the time this returns.
    static void drag(const Vec2& from, const Vec2& to) {
        auto* touches = TouchDispatcher::getInstance();
        touches->dispatchTouch(TouchPhase::BEGAN, 0, from);
        touches->dispatchTouch(TouchPhase::MOVED, 0, to);
        touches->dispatchTouch(TouchPhase::ENDED, 0, to);
    }
    Node* addRow(float y) {
        Node* row = Node::create();
        row->setContentSize(Size(500, 100));
        row->setPosition(0, y);
        list->addChild(row);
        return row;
    }
    Scene* scene = nullptr;
    Node* list = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, OffsetsRangeFromTheFarEdgeToZero) {
    EXPECT_EQ(view->getContentSize(), Size(500, 450));
    // The lowest offset is the view's height less the list's, 450 - 1250 = -800, which brings the
    // list's top edge to the view's top. The widths are equal, so x has no room to move.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -800));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    view->setContentOffset(Vec2(0, -800));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    EXPECT_EQ(list->getPosition(), Vec2(0, -800));

    // Set from code an offset may go past the ends, unless bouncing is off.
    view->setContentOffset(Vec2(0, -900));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -900));
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, -900));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));

    list->setScale(2);
    // The scaled size counts: the list now measures 1000 x 2500, so the limits are 500 - 1000 =
    // -500 and 450 - 2500 = -2050.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-500, -2050));
}

TEST_F(ScrollViewTest, AnimatedOffsetGlidesThereAndANewOffsetCancelsTheGlide) {
    view->setContentOffset(Vec2(0, -800), true);
    // An animated move changes nothing until a frame is stepped. The twenty frames that follow are
    // a third of a second, enough for the glide to end.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    for (int i = 0; i < 20; ++i) Director::getInstance()->stepFrame(1.0f / 60);
    EXPECT_TRUE(view->getContentOffset().equals(Vec2(0, -800)));

    view->setContentOffset(Vec2(0, -100), true);
    Director::getInstance()->stepFrame(1.0f / 60);
    // Set while the glide to -100 is under way. If that glide went on, the twenty frames below
    // would carry the offset away from -400.
    view->setContentOffset(Vec2(0, -400));
    for (int i = 0; i < 20; ++i) Director::getInstance()->stepFrame(1.0f / 60);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
}

TEST_F(ScrollViewTest, NodeIsVisibleWhileAnyOfItShowsThroughTheView) {
    Node* top = addRow(1150);    // 1150..1250 in the list
    Node* middle = addRow(500);  // 500..600
    Node* bottom = addRow(0);    // 0..100
    struct Case {
        float offsetY;
        bool top, middle, bottom;
    };
    // The view shows list heights -offset .. -offset + 450.
    for (const Case& c :
         {Case{0, false, false, true}, Case{-800, true, false, false}, Case{-400, false, true, false},
          Case{-150, false, true, false}, Case{-40, false, false, true}}) {
        SCOPED_TRACE(c.offsetY);
        // At -150 the view shows heights 150 to 600, which just takes in the middle row and leaves
        // out the bottom one. At -40 it shows 40 to 490, so the bottom row counts as visible
        // although its lower part is cut off.
        view->setContentOffset(Vec2(0, c.offsetY));
        EXPECT_EQ(view->isNodeVisible(top), c.top);
        EXPECT_EQ(view->isNodeVisible(middle), c.middle);
        EXPECT_EQ(view->isNodeVisible(bottom), c.bottom);
    }
}

TEST_F(ScrollViewTest, DraggingScrollsAlongTheDirectionWithinTheOffsets) {
    view->setContentOffset(Vec2(0, -800));
    drag(Vec2(100, 200), Vec2(160, 300));  // sideways part ignored
    // The finger went up by 100, so y goes from -800 to -700; the 60 to the side are dropped.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -700));
    drag(Vec2(100, 200), Vec2(100, 2000));
    // A move of 1800 would lead to 1100, but a drag stops at the upper limit of 0.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    // Outside the view, hidden, or with touch scrolling off, nothing moves.
    drag(Vec2(100, 10), Vec2(100, -100));
    // The touch began at y 10, below the view's lower edge at 50. These drags go downwards because
    // at offset 0 an upward one would be held at the limit anyway and prove nothing.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setVisible(false);
    drag(Vec2(100, 200), Vec2(100, 100));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setVisible(true);
    view->setTouchEnabled(false);
    drag(Vec2(100, 200), Vec2(100, 100));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setTouchEnabled(true);
    drag(Vec2(100, 200), Vec2(100, 100));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));

    // A horizontal view keeps its y whatever the finger does.
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    // Widening the list to 1000 gives 500 of room sideways. The finger then moves 200 to the left,
    // so x becomes -200 while y stays at -100.
    list->setContentSize(Size(1000, 1250));
    drag(Vec2(300, 200), Vec2(100, 100));
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, -100));
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheView) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/atlas.plist"));
    list->addChild(Sprite::createWithSpriteFrameName("red.png"));
    RecordingRenderer renderer;
    drawTree(scene, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    // The clip is in scene coordinates: the view's position (5, 50) with its size.
    EXPECT_EQ(renderer.calls[0].clip, Rect(5, 50, 500, 450));
    // No clip may remain set after the tree is drawn, or it would also cut whatever is drawn next.
    EXPECT_TRUE(renderer.clips.empty());

    view->setClippingToBounds(false);
    drawTree(scene, renderer);
    EXPECT_EQ(renderer.calls[0].clip, Rect());
}

// The wheel scrolls the view under the mouse by whole notches within its ends; a wheel elsewhere,
// or at an end, is left for whatever lies behind (false).
TEST_F(ScrollViewTest, TheWheelScrollsTheViewUnderTheMouseWithinItsEnds) {
    auto* touches = TouchDispatcher::getInstance();
    const Vec2 inside(200, 300), outside(200, 20);
    EXPECT_FALSE(touches->dispatchWheel(outside, Vec2(0, -1)));
    // At offset 0 the list's foot shows: turning toward the foot has nowhere to go.
    EXPECT_FALSE(touches->dispatchWheel(inside, Vec2(0, -1)));
    ASSERT_TRUE(touches->dispatchWheel(inside, Vec2(0, 2)));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -2 * ScrollView::WHEEL_STEP));
    for (int i = 0; i < 100 && touches->dispatchWheel(inside, Vec2(0, 1)); ++i) {
    }
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    // A sideways turn moves nothing in a view that scrolls up and down.
    EXPECT_FALSE(touches->dispatchWheel(inside, Vec2(1, 0)));

    // Two views one over the other: only the front one hears it.
    Node* other = Node::create();
    other->setContentSize(Size(500, 1250));
    ScrollView* front = ScrollView::create(Size(500, 450), other);
    front->setDirection(ScrollView::Direction::VERTICAL);
    front->setPosition(5, 50);
    scene->addChild(front);
    EXPECT_TRUE(touches->dispatchWheel(inside, Vec2(0, 1)));
    EXPECT_EQ(front->getContentOffset(), Vec2(0, -ScrollView::WHEEL_STEP));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    front->setVisible(false);
    EXPECT_FALSE(touches->dispatchWheel(inside, Vec2(0, 1)));
    EXPECT_TRUE(touches->dispatchWheel(inside, Vec2(0, -1)));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800 + ScrollView::WHEEL_STEP));
}

TEST_F(ScrollViewTest, ScrollToShowMovesTheLeastThatBringsTheNodeWhollyIntoView) {
    Node* top = addRow(1150);
    Node* middle = addRow(500);
    view->setBounceable(false);
    // Foot of the list in view (0..450): the middle row (500..600) lies just above.
    EXPECT_TRUE(view->scrollToShow(middle));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -150));
    EXPECT_FALSE(view->scrollToShow(middle));
    EXPECT_TRUE(view->scrollToShow(top));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800));
    EXPECT_TRUE(view->scrollToShow(middle));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -500));
    EXPECT_FALSE(view->scrollToShow(scene));
}

}  // namespace
