// Lines and filled areas as the software renderer puts them into pixels: what they cover, what
// they leave alone, and how the point scale and the node's opacity reach them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/SdlRenderer.h"
#include "render/PixelProbe.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

const Color4B BLACK(0, 0, 0, 255), RED(255, 0, 0, 255), GREEN(0, 255, 0, 255);

class DrawPrimitivesTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target_ = std::make_unique<render::SoftwareTarget>(64, 64);
    }
    void TearDown() override {
        target_.reset();
        EngineTest::TearDown();
    }
    // Draws the node on black, world point (x, y) at pixel (x, 63 - y) at scale 1.
    void drawAlone(DrawNode* node, float scale = 1) {
        SdlRenderer& r = target_->renderer();
        r.setPointScale(scale);
        r.beginFrame(BLACK);
        node->visit(r, AffineTransform::IDENTITY, 1.0f);
        r.endFrame();
    }
    Color4B at(int x, int y) { return target_->pixel(x, y); }
    struct Probe {
        int x, y;
        bool covered;
    };
    void expectCoverage(const std::vector<Probe>& probes, const Color4B& ink) {
        for (const Probe& p : probes) {
            SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
            EXPECT_PRED3(render::near, at(p.x, p.y), p.covered ? ink : BLACK, 2);
        }
    }

    std::unique_ptr<render::SoftwareTarget> target_;
};

TEST_F(DrawPrimitivesTest, LinesCoverTheirWidthAndNothingBeyond) {
    struct Case {
        const char* name;
        Vec2 from, to;
        float width;
        std::vector<Probe> probes;
    };
    // Pixel rows count from the top: world y 20 is pixel row 44.
    const Case cases[] = {
        {"horizontal, 4 wide",
         {10, 20},
         {50, 20},
         4,
         {{12, 44, true},
          {30, 42, true},
          {30, 45, true},
          {30, 40, false},
          {30, 48, false},
          {6, 44, false},
          {54, 44, false}}},
        {"vertical, 2 wide",
         {30, 10},
         {30, 50},
         2,
         {{30, 30, true}, {29, 30, true}, {27, 30, false}, {33, 30, false}, {30, 8, false}}},
        // A diagonal from the bottom-left to the top-right: on it covered, off it not.
        {"diagonal, 3 wide",
         {8, 8},
         {56, 56},
         3,
         {{32, 31, true}, {20, 43, true}, {44, 19, true}, {20, 31, false}, {44, 43, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawNode* node = DrawNode::create();
        node->drawLine(c.from, c.to, c.width, RED);
        drawAlone(node);
        expectCoverage(c.probes, RED);
    }
}

TEST_F(DrawPrimitivesTest, FilledAreaLiesBetweenTheCurveAndTheBase) {
    DrawNode* node = DrawNode::create();
    // Rises from (8, 20) to (32, 50), falls to (56, 30); the base is y = 10.
    node->drawFilledArea({{8, 20}, {32, 50}, {56, 30}}, 10, GREEN);
    drawAlone(node);
    expectCoverage(
        {
            {32, 63 - 45, true},   // just under the peak
            {32, 63 - 55, false},  // above it
            {10, 63 - 15, true},   // low on the left
            {10, 63 - 25, false},  // above the left end
            {50, 63 - 30, true},   // under the falling side
            {50, 63 - 40, false},  // above it
            {30, 63 - 5, false},   // under the base
            {4, 63 - 15, false},   // left of the area
            {60, 63 - 15, false},  // right of it
        },
        GREEN);
}

TEST_F(DrawPrimitivesTest, PolylineJoinsLeaveNoGapAtABend) {
    DrawNode* node = DrawNode::create();
    node->drawPolyline({{10, 10}, {30, 40}, {50, 10}}, 4, RED);
    drawAlone(node);
    // The peak's outer corner is filled by the joint's square; the valley between the legs is not.
    EXPECT_PRED3(render::near, at(30, 63 - 41), RED, 2);
    EXPECT_PRED3(render::near, at(30, 63 - 20), BLACK, 0);
    EXPECT_PRED3(render::near, at(20, 63 - 25), RED, 2);
}

TEST_F(DrawPrimitivesTest, PointScaleAndOpacityReachTheShapes) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect({4, 4}, {12, 12}, RED);
    // At two pixels a point, the rectangle covers pixels 8..24 across, rows 40..56.
    drawAlone(node, 2);
    EXPECT_PRED3(render::near, at(16, 47), RED, 2);
    EXPECT_PRED3(render::near, at(28, 47), BLACK, 0);
    EXPECT_PRED3(render::near, at(16, 36), BLACK, 0);

    // Half opacity blends half of the red over the black.
    node->setOpacity(128);
    drawAlone(node, 2);
    EXPECT_PRED3(render::near, at(16, 47), Color4B(128, 0, 0, 255), 3);

    // Cleared, nothing is drawn.
    node->clear();
    EXPECT_EQ(node->getTriangleCount(), 0u);
    drawAlone(node, 2);
    EXPECT_PRED3(render::near, at(16, 47), BLACK, 0);
}

}  // namespace
