/*
 * Builds sprites and a colour layer, draws them into a RecordingRenderer and checks the quads and
 * fills it recorded. The fixture first loads a sheet into SpriteFrameCache, from which sprites
 * take frames by name; a sprite can also show a picture file directly. Several tests change a node
 * and draw again with the same recorder, relying on its call list to hold just the latest drawing.
 */
#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "VisualFixture.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

class SpriteTest : public VisualTest {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests need not check
        // the sheet again.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/atlas.plist"));
    }
    RecordingRenderer renderer;
};

TEST_F(SpriteTest, TrimmedFrameKeepsTheFullSizeAndDrawsAtItsOffsetMirroredWhenFlipped) {
    // trimmed.png: 4 x 6 pixels at (16, 0) of a 10 x 12 picture, its centre 1 right and 2 down.
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
    sprite->setPosition(100, 50);  // anchor at the centre: the box starts at (95, 44)

    struct Case {
        bool flipped;
        Vec2 bottomLeft;
    };
    // The picture's centre is at (100, 50), so the part's centre is at (101, 48), and taking off
    // half of 4 x 6 gives (99, 45). Flipping turns the offset of 1 into -1: the centre moves to
    // (99, 48) and the corner to (97, 45). Only x is mirrored.
    for (const Case& c : {Case{false, Vec2(99, 45)}, Case{true, Vec2(97, 45)}}) {
        SCOPED_TRACE(c.flipped);
        sprite->setFlippedX(c.flipped);
        drawTree(sprite, renderer);
        ASSERT_EQ(renderer.calls.size(), 1u);
        const auto& call = renderer.calls[0];
        EXPECT_EQ(call.quad.texture,
                  SpriteFrameCache::getInstance()->findSpriteFrame("trimmed.png")->getTexture());
        EXPECT_EQ(call.quad.source, Rect(16, 0, 4, 6));
        EXPECT_TRUE(call.bottomLeft().equals(c.bottomLeft));
        EXPECT_TRUE(call.topRight().equals(c.bottomLeft + Vec2(4, 6)));
        EXPECT_EQ(call.quad.flipX, c.flipped);
    }
}

TEST_F(SpriteTest, FileSpriteShowsTheWholePictureOrASubRectangle) {
    Sprite* sprite = Sprite::create("engine/atlas.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 32, 16));

    // A bar that shows only its left part, as a progress picture does.
    sprite->setAnchorPoint(Vec2::ZERO);
    // The content size follows the rectangle, from 32 wide to 12. With the anchor at the bottom
    // left the left edge stays at 0; a centred anchor would shift the bar as it shrinks.
    sprite->setTextureRect(Rect(0, 0, 12, 16));
    EXPECT_EQ(sprite->getContentSize(), Size(12, 16));
    drawTree(sprite, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].quad.source, Rect(0, 0, 12, 16));
    EXPECT_TRUE(renderer.calls[0].topRight().equals(Vec2(12, 16)));
}

TEST_F(SpriteTest, SettingAFrameByNameChangesPictureAndSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setSpriteFrame("halves.png");
    SpriteFrame* halves = SpriteFrameCache::getInstance()->findSpriteFrame("halves.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(halves));
    // The size comes from the frame's original size, not from its rectangle, so a trimmed frame
    // would still take up its full box.
    EXPECT_EQ(sprite->getContentSize(), halves->getOriginalSize());
    EXPECT_EQ(sprite->getTextureRect(), halves->getRect());

    // An unknown name leaves the sprite as it is.
    LogCapture log;
    sprite->setSpriteFrame("no-such-frame.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(halves));
    EXPECT_EQ(log.count("no-such-frame.png"), 1u);
}

TEST_F(SpriteTest, MissingFrameOrFileGivesAnEmptySpriteAndOneLogLine) {
    LogCapture log;
    Sprite* a = Sprite::createWithSpriteFrameName("missing.png");
    Sprite* b = Sprite::createWithSpriteFrameName("missing.png");
    Sprite* c = Sprite::create("engine/missing-picture.png");
    Sprite* d = Sprite::create("engine/missing-picture.png");
    // A missing picture gives a usable sprite and not null, so callers can go on placing it. It
    // has zero size and no texture, and drawing it records no call.
    for (Sprite* sprite : {a, b, c, d}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        drawTree(sprite, renderer);
        EXPECT_TRUE(renderer.calls.empty());
    }
    // Neither file name contains the other, so each count sees only its own message, although each
    // picture was asked for twice.
    EXPECT_EQ(log.count("missing.png"), 1u);
    EXPECT_EQ(log.count("missing-picture.png"), 1u);
}

TEST_F(SpriteTest, ColourAndCascadedOpacityReachTheQuadAndTheFill) {
    Node* root = Node::create();
    // Opacity multiplies down the tree, and 128 of 255 is about 0.502. The layer's alpha of 100
    // therefore comes out as 50, and the sprite, with 128 of its own, ends at 0.502 x 0.502, about
    // 0.252, hence the tolerance in the check.
    root->setOpacity(128);
    Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setOpacity(128);
    root->addChild(sprite);
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 100), 200, 80);
    dim->setPosition(5, 6);
    root->addChild(dim, -1);

    drawTree(root, renderer);
    ASSERT_EQ(renderer.calls.size(), 2u);
    // The layer is below the sprite (negative z).
    const auto& fill = renderer.calls[0];
    ASSERT_EQ(fill.kind, RecordingRenderer::Call::FILL);
    EXPECT_EQ(fill.fill, Color4B(0, 0, 0, 50));
    EXPECT_EQ(fill.size, Size(200, 80));
    EXPECT_TRUE(fill.bottomLeft().equals(Vec2(5, 6)));
    const auto& quad = renderer.calls[1].quad;
    EXPECT_EQ(quad.color, Color3B(10, 20, 30));
    EXPECT_NEAR(quad.opacity, 0.25, 0.01);

    // Nothing at all for a fully transparent layer or an invisible branch.
    dim->setOpacity(0);
    sprite->setVisible(false);
    // The root itself is still visible, so the empty list shows that each child was left out for
    // its own reason.
    drawTree(root, renderer);
    EXPECT_TRUE(renderer.calls.empty());
}

}  // namespace
