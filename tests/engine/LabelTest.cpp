#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "VisualFixture.h"
#include "engine/Label.h"

using namespace engine;

namespace {

class LabelTest : public VisualTest {
protected:
    void TearDown() override {
        closeAllFonts();
        VisualTest::TearDown();
    }
    static Label* make(const std::string& text, float size = 20) {
        return Label::createWithTTF(text, FALLBACK_FONT_FILE, size);
    }
    static Size measure(const std::string& text, const Size& dimensions = Size::ZERO) {
        TextStyle style;
        style.fontFile = FALLBACK_FONT_FILE;
        style.fontSize = 20;
        style.dimensions = dimensions;
        return TextLayout(text, style).getContentSize();
    }
    RecordingRenderer renderer;
};

TEST_F(LabelTest, ContentSizeFollowsTheTextAndTheDimensions) {
    Label* label = make("Score");
    ASSERT_NE(label, nullptr);
    const Size natural = measure("Score");
    EXPECT_GT(natural.width, 0);
    EXPECT_EQ(label->getContentSize(), natural);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // The toolkit's way of giving centred text some air: width + 20, automatic height.
    label->setHorizontalAlignment(TextHAlignment::CENTER);
    label->setDimensions(label->getContentSize().width + 20, 0);
    EXPECT_EQ(label->getContentSize(), Size(natural.width + 20, natural.height));

    label->setString("A longer line of text that wraps");
    label->setDimensions(100, 0);
    EXPECT_EQ(label->getContentSize(), measure("A longer line of text that wraps", Size(100, 0)));
    EXPECT_GT(label->getLayout().getLines().size(), 1u);
    label->setDimensions(100, 30);
    EXPECT_EQ(label->getContentSize(), Size(100, 30));

    Label* empty = make("");
    empty->setDimensions(empty->getContentSize().width + 20, 0);
    EXPECT_EQ(empty->getContentSize().width, 20);
}

TEST_F(LabelTest, GivingTheSameValueAgainDoesNoWork) {
    Label* label = make("123");
    const unsigned layouts = label->getLayoutCount();
    label->setString("123");
    label->setDimensions(0, 0);
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setFontSize(20);
    EXPECT_EQ(label->getLayoutCount(), layouts);

    // Colours and shadows move no glyph.
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    EXPECT_EQ(label->getLayoutCount(), layouts);

    label->setString("124");
    EXPECT_EQ(label->getLayoutCount(), layouts + 1);
    label->enableOutline(Color4B::BLACK, 2);
    EXPECT_EQ(label->getLayoutCount(), layouts + 2);
    EXPECT_EQ(label->getContentSize(), measure("124") + Size(4, 4));
}

TEST_F(LabelTest, DrawsItsPictureWithTheBoxOnTheNodeAndTheShadowBeyond) {
    Label* label = make("Hi");
    label->setPosition(100, 100);
    const Size box = label->getContentSize();
    const Vec2 origin(100 - box.width / 2, 100 - box.height / 2);

    drawTree(label, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    Texture* picture = renderer.calls[0].quad.texture;
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(renderer.calls[0].bottomLeft().equals(origin));

    // A shadow down and to the right grows the picture below the box, not the box itself.
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    drawTree(label, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& call = renderer.calls[0];
    EXPECT_EQ(label->getContentSize(), box);
    EXPECT_TRUE(call.bottomLeft().equals(origin - Vec2(0, 2)));
    EXPECT_EQ(call.size.height, std::ceil(box.height) + 2);

    bool red = false;
    for (int y = 0; y < call.quad.texture->getPixelsHigh() && !red; ++y)
        for (int x = 0; x < call.quad.texture->getPixelsWide() && !red; ++x) {
            Color4B p = call.quad.texture->getPixel(x, y);
            red = p.a == 255 && p.r > 200 && p.g < 60;
        }
    EXPECT_TRUE(red);
}

TEST_F(LabelTest, EmptyTextDrawsNothing) {
    Label* label = make("");
    drawTree(label, renderer);
    EXPECT_TRUE(renderer.calls.empty());
}

}  // namespace
