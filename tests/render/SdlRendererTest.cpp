#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture.h"
#include "render/PixelProbe.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

// Quadrants drawn close to one texel a pixel, since the software renderer places texels only to
// about a texel's width.
constexpr int QUAD_TEX = 32;

Texture* solidTexture(const Color4B& c, int w = 4, int h = 4) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return Texture::createWithPixels(w, h, std::move(rgba));
}

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255),
    BLACK(0, 0, 0, 255);

class SdlRendererTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target_ = std::make_unique<render::SoftwareTarget>(64, 64);
    }
    void TearDown() override {
        target_.reset();
        EngineTest::TearDown();
    }
    SdlRenderer& r() { return target_->renderer(); }
    Color4B at(int x, int y) { return target_->pixel(x, y); }

    std::unique_ptr<render::SoftwareTarget> target_;
};

TEST_F(SdlRendererTest, QuadShowsThePictureUprightWithYUp) {
    Texture* tex = render::quadrantTexture(QUAD_TEX);
    r().beginFrame(BLACK);
    TextureQuad q;
    q.texture = tex;
    q.source = Rect(0, 0, QUAD_TEX, QUAD_TEX);
    q.size = Size(40, 40);
    q.transform = AffineTransform::translation(10, 10);
    r().drawTexture(q);
    r().endFrame();

    // World (10..50, 10..50) covers pixels x 10..50, y 14..54 on a 64-high target.
    EXPECT_PRED3(render::near, at(20, 24), RED, 2);
    EXPECT_PRED3(render::near, at(40, 24), GREEN, 2);
    EXPECT_PRED3(render::near, at(20, 44), BLUE, 2);
    EXPECT_PRED3(render::near, at(40, 44), WHITE, 2);
    EXPECT_PRED3(render::near, at(5, 5), BLACK, 0);
    EXPECT_PRED3(render::near, at(58, 58), BLACK, 0);
    EXPECT_NE(tex->getHandle(r().getId()), nullptr);
}

TEST_F(SdlRendererTest, FlipsRotationAndRotatedSourcesMoveTheQuadrants) {
    struct Case {
        const char* name;
        bool flipX, flipY, sourceRotated;
        float degrees;
        // Expected colours at the top-left, top-right, bottom-left, bottom-right of the quad.
        Color4B tl, tr, bl, br;
    };
    const Case cases[] = {
        {"flip x", true, false, false, 0, GREEN, RED, WHITE, BLUE},
        {"flip y", false, true, false, 0, BLUE, WHITE, RED, GREEN},
        {"flip both", true, true, false, 0, WHITE, BLUE, GREEN, RED},
        {"quarter turn clockwise", false, false, false, 90, BLUE, RED, WHITE, GREEN},
        {"half turn", false, false, false, 180, WHITE, BLUE, GREEN, RED},
        {"flip x then quarter turn", true, false, false, 90, WHITE, GREEN, BLUE, RED},
        // The atlas holds the picture turned a quarter clockwise; drawn, it must be upright again.
        {"rotated source", false, false, true, 0, RED, GREEN, BLUE, WHITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture* tex = render::quadrantTexture(QUAD_TEX);
        if (c.sourceRotated) {
            // Turn the upright picture a quarter clockwise, as an atlas packer stores it.
            const int n = QUAD_TEX;
            std::vector<uint8_t> turned(size_t(n) * n * 4);
            const auto& src = tex->getPixels();
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    for (int k = 0; k < 4; ++k)
                        turned[(x * n + (n - 1 - y)) * 4 + k] = src[(y * n + x) * 4 + k];
            tex->setPixels(n, n, std::move(turned));
        }
        r().beginFrame(BLACK);
        TextureQuad q;
        q.texture = tex;
        q.source = Rect(0, 0, QUAD_TEX, QUAD_TEX);
        q.sourceRotated = c.sourceRotated;
        q.size = Size(40, 40);
        q.flipX = c.flipX;
        q.flipY = c.flipY;
        // Turn about the quad's centre, placed at world (32, 32).
        q.transform = AffineTransform::translation(32, 32) * AffineTransform::rotation(c.degrees) *
                      AffineTransform::translation(-20, -20);
        r().drawTexture(q);
        r().endFrame();
        // Quadrant centres of the quad in pixels: it covers x 12..52, y 12..52.
        EXPECT_PRED3(render::near, at(22, 22), c.tl, 2);
        EXPECT_PRED3(render::near, at(42, 22), c.tr, 2);
        EXPECT_PRED3(render::near, at(22, 42), c.bl, 2);
        EXPECT_PRED3(render::near, at(42, 42), c.br, 2);
    }
}

TEST_F(SdlRendererTest, SubRectangleOfTheTextureIsAllThatShows) {
    Texture* tex = render::quadrantTexture(QUAD_TEX);
    r().beginFrame(BLACK);
    TextureQuad q;
    q.texture = tex;
    q.source = Rect(QUAD_TEX / 2, QUAD_TEX / 2, QUAD_TEX / 2, QUAD_TEX / 2);  // the white block
    q.size = Size(64, 64);
    r().drawTexture(q);
    r().endFrame();
    for (auto [x, y] : {std::pair{8, 8}, {56, 8}, {8, 56}, {56, 56}, {32, 32}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_PRED3(render::near, at(x, y), WHITE, 8);
    }
}

// A label's picture is mostly clear box around its text; the software renderer leaves the clear
// part out. Drawn a texel to a pixel, faded or not, whole or in part, the picture must leave every
// pixel as its ink alone drawn at the same place does, wherever the ink lies in a picture of an odd
// size (texture co-ordinates that are no exact binary fraction). Places are whole points here: at a
// fraction the ink alone would be a quad of its own size, rounded by SDL on its own.
TEST_F(SdlRendererTest, AMostlyClearPictureDrawsExactlyAsItsInkAlone) {
    const int boxW = 43, boxH = 29, inkW = 6, inkH = 4;
    auto frame = [this](Texture* texture, const Rect& source, const Vec2& at, float opacity) {
        r().beginFrame(Color4B(30, 90, 60, 255));
        TextureQuad q;
        q.texture = texture;
        q.source = source;
        q.size = source.size;
        q.transform = AffineTransform::translation(at.x, at.y);
        q.opacity = opacity;
        r().drawTexture(q);
        r().endFrame();
        return r().readPixels();
    };
    struct Case {
        const char* name;
        Vec2 at;
        float opacity;
        // Only the part of the picture from three texels left of and two above the ink: its own
        // edges are cut as well (the software renderer places an uncut edge inside a texture only
        // to the texel, cut or not).
        bool part;
    };
    const Case cases[] = {
        {"whole", {7, 9}, 1, false},
        {"faded", {3, 30}, 0.45f, false},
        {"a part around the ink", {11, 2}, 1, true},
    };
    for (int inkX = 3; inkX + inkW < boxW; inkX += 3) {
        for (int inkY = 2; inkY + inkH < boxH; inkY += 2) {
            // Clear but for a block of graded, partly transparent ink.
            std::vector<uint8_t> wide(size_t(boxW * boxH * 4), 0), tight;
            for (int y = 0; y < inkH; ++y)
                for (int x = 0; x < inkW; ++x) {
                    const uint8_t texel[4] = {uint8_t(40 * x), uint8_t(60 * y), 200,
                                              uint8_t(255 - 30 * (x + y))};
                    std::copy(texel, texel + 4, wide.begin() + ((inkY + y) * boxW + inkX + x) * 4);
                    tight.insert(tight.end(), texel, texel + 4);
                }
            Texture* box = Texture::createWithPixels(boxW, boxH, std::move(wide));
            Texture* ink = Texture::createWithPixels(inkW, inkH, std::move(tight));
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.name << ", ink at " << inkX << "," << inkY);
                const Rect source = c.part ? Rect(float(inkX - 3), float(inkY - 2), float(boxW - inkX + 3),
                                                  float(boxH - inkY + 2))
                                           : Rect(0, 0, float(boxW), float(boxH));
                // The ink's place below the source's top-left, with y up on screen.
                const Vec2 inkAt(c.at.x + float(inkX) - source.origin.x,
                                 c.at.y + source.getMaxY() - float(inkY + inkH));
                const auto expected = frame(ink, Rect(0, 0, float(inkW), float(inkH)), inkAt, c.opacity);
                const auto drawn = frame(box, source, c.at, c.opacity);
                ASSERT_FALSE(expected.empty());
                ASSERT_EQ(drawn, expected);
            }
        }
    }
}

TEST_F(SdlRendererTest, ColourAndOpacityModulateWithStraightAlpha) {
    struct Case {
        const char* name;
        Color4B texel;
        Color3B color;
        float opacity;
        Color4B background;
        Color4B expected;
    };
    const Case cases[] = {
        {"tint", WHITE, Color3B(255, 128, 0), 1, BLACK, Color4B(255, 128, 0, 255)},
        {"half opacity over green", WHITE, Color3B::RED, 0.5f, GREEN, Color4B(128, 127, 0, 255)},
        {"half-transparent texel", Color4B(255, 0, 0, 128), Color3B::WHITE, 1, BLUE,
         Color4B(128, 0, 127, 255)},
        {"texel alpha times opacity", Color4B(255, 255, 255, 128), Color3B::WHITE, 0.5f, BLACK,
         Color4B(64, 64, 64, 255)},
        {"invisible", WHITE, Color3B::WHITE, 0, BLUE, BLUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r().beginFrame(BLACK);
        r().fillRect(AffineTransform::IDENTITY, Size(64, 64), c.background);
        TextureQuad q;
        q.texture = solidTexture(c.texel);
        q.source = Rect(0, 0, 4, 4);
        q.size = Size(64, 64);
        q.color = c.color;
        q.opacity = c.opacity;
        r().drawTexture(q);
        r().endFrame();
        EXPECT_PRED3(render::near, at(32, 32), c.expected, 3);
    }
}

// Upright copies a texel to a pixel and upright rectangles are blended into the target's pixels
// by the renderer itself; every such draw must leave the picture SDL would have drawn, up to the
// rounding of a blend: tinted, faded, mirrored, between pixels, past the edges, clipped.
TEST_F(SdlRendererTest, BlendingIntoThePixelsDrawsWhatSdlDraws) {
    // An odd width, so rows end between groups of pixels; clear, opaque and graded texels.
    const int texW = 27, texH = 16;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < texH; ++y)
        for (int x = 0; x < texW; ++x) {
            const uint8_t alpha = x < 4 ? 0 : x > 20 ? 255 : uint8_t(std::min(255, 12 * x + 9 * y));
            rgba.insert(rgba.end(),
                        {uint8_t(9 * x), uint8_t(255 - 11 * y), uint8_t(90 + 5 * (x ^ y)), alpha});
        }
    Texture* picture = Texture::createWithPixels(texW, texH, std::move(rgba));

    struct Case {
        const char* name;
        Vec2 at;
        Color3B color = Color3B::WHITE;
        float opacity = 1;
        bool flipX = false, flipY = false, clip = false;
    };
    const Case cases[] = {
        {"plain", {10, 10}},
        {"tinted", {10, 10}, Color3B(255, 128, 40)},
        {"faded", {10, 10}, Color3B::WHITE, 0.4f},
        {"tinted and faded", {33, 17}, Color3B(90, 200, 255), 0.7f},
        {"mirrored", {10, 10}, Color3B::WHITE, 1, true},
        {"upside down", {10, 10}, Color3B::WHITE, 1, false, true},
        {"mirrored, upside down and faded", {40, 30}, Color3B(200, 255, 100), 0.55f, true, true},
        {"between pixels", {10.5f, 7.25f}},
        {"past the left and bottom edges", {-7, -5}},
        {"past the right and top edges", {80, 50}},
        {"clipped", {10, 10}, Color3B::WHITE, 1, false, false, true},
    };
    const auto draw = [&](render::SoftwareTarget& target, const Case& c) {
        SdlRenderer& renderer = target.renderer();
        renderer.beginFrame(Color4B(20, 40, 60, 255));
        renderer.fillRect(AffineTransform::IDENTITY, Size(96, 64), Color4B(200, 120, 40, 90));
        if (c.clip) renderer.pushClip(Rect(14, 12, 11, 9));
        TextureQuad q;
        q.texture = picture;
        q.source = Rect(0, 0, float(texW), float(texH));
        q.size = Size(float(texW), float(texH));
        q.transform = AffineTransform::translation(c.at.x, c.at.y);
        q.color = c.color;
        q.opacity = c.opacity;
        q.flipX = c.flipX;
        q.flipY = c.flipY;
        renderer.drawTexture(q);
        renderer.fillRect(AffineTransform::translation(5, 24), Size(50, 20), Color4B(10, 250, 120, 160));
        renderer.fillRect(AffineTransform::translation(60, 5), Size(30, 10), Color4B(250, 0, 200, 255));
        if (c.clip) renderer.popClip();
        renderer.endFrame();
        return renderer.readPixels();
    };
    render::SoftwareTarget direct(96, 64), sdl(96, 64, true);
    ASSERT_TRUE(direct.ok() && sdl.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> mine = draw(direct, c), theirs = draw(sdl, c);
        ASSERT_EQ(mine.size(), theirs.size());
        ASSERT_FALSE(mine.empty());
        int worst = 0;
        size_t worstAt = 0;
        for (size_t i = 0; i < mine.size(); ++i) {
            const int difference = std::abs(int(mine[i]) - int(theirs[i]));
            if (difference > worst) worst = difference, worstAt = i;
        }
        EXPECT_LE(worst, 3) << "at pixel " << worstAt / 4 % 96 << "," << worstAt / 4 / 96 << " channel "
                            << worstAt % 4;
    }
}

// The renderer's own blend rounds every channel to the nearest value (SDL's blitters round some
// down), which also shows it is the one drawing into a target whose surface it knows.
TEST_F(SdlRendererTest, OwnBlendRoundsToTheNearest) {
    r().beginFrame(BLACK);
    r().fillRect(AffineTransform::IDENTITY, Size(32, 64), Color4B(255, 255, 255, 128));
    TextureQuad q;
    q.texture = solidTexture(Color4B(255, 255, 255, 128), 32, 64);
    q.source = Rect(0, 0, 32, 64);
    q.size = Size(32, 64);
    q.transform = AffineTransform::translation(32, 0);
    r().drawTexture(q);
    r().endFrame();
    EXPECT_PRED3(render::near, at(10, 10), Color4B(128, 128, 128, 255), 0);
    EXPECT_PRED3(render::near, at(50, 10), Color4B(128, 128, 128, 255), 0);
}

// Scaled quads are drawn from copies at the drawn size: they must look right whether their copy
// found room or not, stay within the budget, make room when other sizes are no longer drawn, and
// go with their picture.
TEST_F(SdlRendererTest, ScaledCopiesStayWithinTheirBudgetAndGoWithTheirPicture) {
    render::SoftwareTarget big(1024, 1024);
    ASSERT_TRUE(big.ok());
    SdlRenderer& renderer = big.renderer();
    Texture* tex = render::quadrantTexture(256);
    const auto draw = [&](int size) {
        TextureQuad q;
        q.texture = tex;
        q.source = Rect(0, 0, 256, 256);
        q.size = Size(float(size), float(size));
        // The quadrants meet at the target's centre.
        q.transform = AffineTransform::translation(512 - float(size) / 2, 512 - float(size) / 2);
        renderer.drawTexture(q);
    };
    const auto expectQuadrants = [&] {
        EXPECT_PRED3(render::near, big.pixel(300, 300), RED, 2);
        EXPECT_PRED3(render::near, big.pixel(724, 300), GREEN, 2);
        EXPECT_PRED3(render::near, big.pixel(300, 724), BLUE, 2);
        EXPECT_PRED3(render::near, big.pixel(724, 724), WHITE, 2);
    };
    // A dozen sizes of 3 to 7 MB each: more than the budget holds.
    for (int size = 900; size < 1400; size += 40) {
        SCOPED_TRACE(size);
        renderer.beginFrame(BLACK);
        for (int drawn = 900; drawn <= size; drawn += 40) draw(drawn);
        renderer.endFrame();
        expectQuadrants();
        EXPECT_LE(renderer.getScaledCopyBytes(), SdlRenderer::SCALED_COPY_BUDGET);
    }
    EXPECT_GT(renderer.getScaledCopyBytes(), SdlRenderer::SCALED_COPY_BUDGET / 2);
    // Only one size drawn from now on: the others go once the copies press on the budget.
    for (int frame = 0; frame < 3; ++frame) {
        renderer.beginFrame(BLACK);
        draw(900);
        renderer.endFrame();
    }
    expectQuadrants();
    EXPECT_EQ(renderer.getScaledCopyBytes(), size_t(900) * 900 * 4);
    tex->setPixels(2, 2, std::vector<uint8_t>(16, 255));
    EXPECT_EQ(renderer.getScaledCopyBytes(), 0u);
}

TEST_F(SdlRendererTest, FillRectFollowsTransformScaleAndOrigin) {
    r().setPointScale(2, Vec2(10, 0));
    // World (15,5)-(25,10) -> pixels x 10..30, y 44..54 with scale 2 and origin x 10.
    EXPECT_TRUE(r().pointToPixel(Vec2(15, 5)).equals(Vec2(10, 54)));
    r().beginFrame(BLACK);
    r().fillRect(AffineTransform::translation(15, 5), Size(10, 5), RED);
    r().fillRect(AffineTransform::translation(15, 20), Size(5, 5), Color4B(0, 0, 255, 128));
    r().endFrame();
    EXPECT_PRED3(render::near, at(12, 46), RED, 0);
    EXPECT_PRED3(render::near, at(28, 52), RED, 0);
    EXPECT_PRED3(render::near, at(32, 50), BLACK, 0);
    EXPECT_PRED3(render::near, at(12, 42), BLACK, 0);
    // Half-transparent blue over black, world (15..20, 20..25) -> pixels x 10..20, y 14..24.
    EXPECT_PRED3(render::near, at(15, 19), Color4B(0, 0, 128, 255), 2);
}

TEST_F(SdlRendererTest, ClipsNestByIntersectionAndPopBack) {
    r().beginFrame(BLACK);
    r().pushClip(Rect(0, 0, 32, 64));   // left half
    r().pushClip(Rect(16, 0, 48, 32));  // bottom part from x 16: leaves x 16..32, bottom half
    r().fillRect(AffineTransform::IDENTITY, Size(64, 64), RED);
    r().popClip();
    r().fillRect(AffineTransform::translation(0, 48), Size(64, 16), GREEN);  // top strip, left half only
    r().pushClip(Rect(40, 0, 10, 10));
    r().pushClip(Rect(0, 40, 10, 10));  // disjoint from the outer clip: nothing at all
    r().fillRect(AffineTransform::IDENTITY, Size(64, 64), BLUE);
    r().popClip();
    r().popClip();
    r().popClip();
    r().fillRect(AffineTransform::translation(60, 0), Size(4, 4), WHITE);  // unclipped again
    r().endFrame();

    EXPECT_PRED3(render::near, at(24, 48), RED, 0);    // inside both
    EXPECT_PRED3(render::near, at(8, 48), BLACK, 0);   // only in the outer
    EXPECT_PRED3(render::near, at(40, 48), BLACK, 0);  // only in the inner
    EXPECT_PRED3(render::near, at(24, 16), BLACK, 0);  // above the inner
    EXPECT_PRED3(render::near, at(8, 8), GREEN, 0);
    EXPECT_PRED3(render::near, at(40, 8), BLACK, 0);
    for (auto [x, y] : {std::pair{45, 59}, {5, 19}}) EXPECT_PRED3(render::near, at(x, y), BLACK, 0);
    EXPECT_PRED3(render::near, at(62, 62), WHITE, 0);
}

TEST_F(SdlRendererTest, UnbalancedClipsAreLoggedAndReset) {
    LogCapture logs;
    r().beginFrame(BLACK);
    r().popClip();
    r().pushClip(Rect(0, 0, 8, 8));
    r().endFrame();
    EXPECT_TRUE(logs.contains("popClip"));
    EXPECT_TRUE(logs.contains("still pushed"));
    r().beginFrame(BLACK);
    r().fillRect(AffineTransform::IDENTITY, Size(64, 64), RED);
    r().endFrame();
    EXPECT_PRED3(render::near, at(40, 10), RED, 0);
}

TEST_F(SdlRendererTest, NewPixelsAreUploadedAgain) {
    Texture* tex = solidTexture(RED);
    TextureQuad q;
    q.texture = tex;
    q.source = Rect(0, 0, 4, 4);
    q.size = Size(64, 64);
    r().beginFrame(BLACK);
    r().drawTexture(q);
    r().endFrame();
    TextureHandle* first = tex->getHandle(r().getId());
    ASSERT_NE(first, nullptr);
    r().beginFrame(BLACK);
    r().drawTexture(q);
    r().endFrame();
    EXPECT_EQ(tex->getHandle(r().getId()), first);

    std::vector<uint8_t> green;
    for (int i = 0; i < 16; ++i) green.insert(green.end(), {0, 255, 0, 255});
    tex->setPixels(4, 4, green);
    r().beginFrame(BLACK);
    r().drawTexture(q);
    r().endFrame();
    EXPECT_PRED3(render::near, at(32, 32), GREEN, 0);
}

TEST_F(SdlRendererTest, TextureOutlivesTheRendererThatUploadedIt) {
    // A texture cached for the whole run keeps its upload after the window's renderer is gone;
    // releasing it then must not touch the destroyed SDL renderer, and a new renderer uploads anew.
    Texture* tex = solidTexture(BLUE);
    tex->retain();
    TextureQuad q;
    q.texture = tex;
    q.source = Rect(0, 0, 4, 4);
    q.size = Size(64, 64);
    {
        render::SoftwareTarget first(16, 16);
        first.renderer().beginFrame(BLACK);
        first.renderer().drawTexture(q);
        first.renderer().endFrame();
        EXPECT_PRED3(render::near, first.pixel(8, 8), BLUE, 0);
    }
    r().beginFrame(BLACK);
    r().drawTexture(q);
    r().endFrame();
    EXPECT_PRED3(render::near, at(32, 32), BLUE, 0);
    target_.reset();
    tex->release();
}

TEST_F(SdlRendererTest, TextureWithoutPixelsDrawsNothing) {
    LogCapture logs;
    Texture* missing = Texture::createWithFile(testenv::testDataDir() + "/no-such-picture.png");
    r().beginFrame(GREEN);
    TextureQuad q;
    q.texture = missing;  // null when the file is missing: both must be harmless
    q.size = Size(64, 64);
    r().drawTexture(q);
    r().endFrame();
    EXPECT_PRED3(render::near, at(32, 32), GREEN, 0);
}

TEST_F(SdlRendererTest, ScreenshotIsAnOpaquePngOfTheFrame) {
    testenv::TempDir dir;
    r().requestScreenshot(dir.file("frame.png"));
    r().beginFrame(Color4B(0, 0, 0, 0));
    r().fillRect(AffineTransform::IDENTITY, Size(32, 64), Color4B(255, 0, 0, 128));
    r().endFrame();
    ASSERT_TRUE(r().lastScreenshotSaved());
    EXPECT_FALSE(r().hasPendingScreenshot());

    SDL_Surface* loaded = IMG_Load(dir.file("frame.png").c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 64);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_PRED3(render::near, pixel(10, 10), Color4B(128, 0, 0, 255), 2);
    EXPECT_PRED3(render::near, pixel(50, 10), Color4B(0, 0, 0, 255), 0);
    SDL_FreeSurface(rgba);

    LogCapture logs;
    EXPECT_FALSE(r().saveScreenshot(dir.file("no-such-folder/frame.png")));
    EXPECT_TRUE(logs.contains("cannot save"));
}

}  // namespace
