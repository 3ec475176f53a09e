/*
 * Checks a bar-shaped progress timer in two stages: first the fraction of the picture it reports
 * as visible, then the quad it really draws. Drawing goes to a recording renderer, so texture
 * rectangles and world positions can be compared without a window.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RecordingRenderer.h"
#include "VisualFixture.h"
#include "engine/ProgressTimer.h"

using namespace engine;

namespace {

class ProgressTimerTest : public VisualTest {
protected:
    RecordingRenderer renderer;
};

TEST_F(ProgressTimerTest, BarShowsTheShareOfThePictureFromTheMidpointAlongTheChangeRate) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percent;
        Rect fraction;
    };
    // The fraction is an origin and a size in shares of the picture. An axis with rate 0 stays
    // whole, while one with rate 1 shrinks towards the midpoint: 25 percent from the right leaves
    // width 0.25 starting at 1 - 0.25 = 0.75.
    const Case cases[] = {
        {"from the left, empty", {0, 0}, {1, 0}, 0, {0, 0, 0, 1}},
        {"from the left, a quarter", {0, 0}, {1, 0}, 25, {0, 0, 0.25f, 1}},
        {"from the left, full", {0, 0}, {1, 0}, 100, {0, 0, 1, 1}},
        {"from the right", {1, 0}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},
        {"from the centre", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
        {"from the bottom", {0, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
        {"both ways", {0, 0}, {1, 1}, 50, {0, 0, 0.5f, 0.5f}},
        {"clamped below", {0, 0}, {1, 0}, -20, {0, 0, 0, 1}},
        // A share worked out as 0 / 0 (a wait of no length) shows an empty bar.
        {"not a number", {0, 0}, {1, 0}, std::nanf(""), {0, 0, 0, 1}},
        {"clamped above", {0, 0}, {1, 0}, 130, {0, 0, 1, 1}},
    };
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("engine/atlas.png"));
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One bar serves all cases, so each sets all three properties and inherits nothing from
        // the case before.
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        Rect f = bar->getVisibleFraction();
        EXPECT_NEAR(f.origin.x, c.fraction.origin.x, 1e-5);
        EXPECT_NEAR(f.origin.y, c.fraction.origin.y, 1e-5);
        EXPECT_NEAR(f.size.width, c.fraction.size.width, 1e-5);
        EXPECT_NEAR(f.size.height, c.fraction.size.height, 1e-5);
    }
    // The last case asked for 130, so the stored percentage is clamped too, not just the visible
    // part.
    EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, DrawsOnlyTheFilledPartOfTheTexture) {
    // The 32 x 16 atlas as a volume slider filling from the left.
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("engine/atlas.png"));
    EXPECT_EQ(bar->getContentSize(), Size(32, 16));
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(25);
    bar->setPosition(100, 100);  // centred: the picture starts at (84, 92)

    // Each drawTree clears the earlier calls, so the counts below cover a single draw.
    drawTree(bar, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].quad.source, Rect(0, 0, 8, 16));
    EXPECT_TRUE(renderer.calls[0].bottomLeft().equals(Vec2(84, 92)));
    EXPECT_EQ(renderer.calls[0].size, Size(8, 16));

    // Filling upwards takes the bottom rows, which are the last rows of the image.
    bar->setBarChangeRate(Vec2(0, 1));
    drawTree(bar, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    // Still at 25 percent: 4 of 16 rows, starting at 16 - 4 = 12, across the full width.
    EXPECT_EQ(renderer.calls[0].quad.source, Rect(0, 12, 32, 4));

    // An empty bar must issue no draw call at all, not a quad of zero size.
    bar->setPercentage(0);
    drawTree(bar, renderer);
    EXPECT_TRUE(renderer.calls.empty());
}

}  // namespace
