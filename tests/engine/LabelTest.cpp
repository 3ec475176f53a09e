/*
 * Checks Label as a node: the size it reports, when it lays its text out, what it draws, and how
 * it shrinks its font to fit. Setters only note a change; the layout is made when the size or
 * layout is asked for or the label is drawn, and getLayoutCount() shows how often that happened.
 * Sizes are compared with a TextLayout measured directly, drawing with the calls a recording
 * renderer keeps. The fitting tests check both sides of the rule: the text fits, and the font is
 * no smaller than it has to be.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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
    // The default size of 20 matches the one measure() uses; a label made at another size cannot
    // be compared with it.
    static Label* make(const std::string& text, float size = 20) {
        return Label::createWithTTF(text, FALLBACK_FONT_FILE, size);
    }
    // Lays the text out without a Label, as an independent reference for the size a label should
    // report.
    static Size measure(const std::string& text, const Size& dimensions = Size::ZERO) {
        TextStyle style;
        style.fontFile = FALLBACK_FONT_FILE;
        style.fontSize = 20;
        style.dimensions = dimensions;
        return TextLayout(text, style).getContentSize();
    }
    // Holds the calls of the latest drawTree() only: tests that draw twice still expect a single
    // call.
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
    // The extra 20 points leave the text on one line, so the height does not change.
    EXPECT_EQ(label->getContentSize(), Size(natural.width + 20, natural.height));

    label->setString("A longer line of text that wraps");
    label->setDimensions(100, 0);
    EXPECT_EQ(label->getContentSize(), measure("A longer line of text that wraps", Size(100, 0)));
    EXPECT_GT(label->getLayout().getLines().size(), 1u);
    label->setDimensions(100, 30);
    // A fixed height is reported as given, however many lines the text wraps into.
    EXPECT_EQ(label->getContentSize(), Size(100, 30));

    Label* empty = make("");
    empty->setDimensions(empty->getContentSize().width + 20, 0);
    // Empty text measures 0 wide, so 0 + 20 gives a box of 20.
    EXPECT_EQ(empty->getContentSize().width, 20);
}

TEST_F(LabelTest, GivingTheSameValueAgainDoesNoWork) {
    Label* label = make("123");
    // Asking for the size forces the first layout, so the count taken next is a settled baseline.
    label->getContentSize();
    const unsigned layouts = label->getLayoutCount();
    label->setString("123");
    label->setDimensions(0, 0);
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
    // 20 is the size make() used, so this too repeats the current value.
    label->setFontSize(20);
    EXPECT_EQ(label->getLayoutCount(), layouts);

    // Colours and shadows move no glyph.
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    EXPECT_EQ(label->getLayoutCount(), layouts);

    // A real change costs one layout, made when the size is next asked for.
    label->setString("124");
    label->getContentSize();
    EXPECT_EQ(label->getLayoutCount(), layouts + 1);
    label->enableOutline(Color4B::BLACK, 2);
    label->getContentSize();
    EXPECT_EQ(label->getLayoutCount(), layouts + 2);
    // An outline of 2 on each side adds 4 to the width and the height.
    EXPECT_EQ(label->getContentSize(), measure("124") + Size(4, 4));
}

TEST_F(LabelTest, DrawsItsPictureWithTheBoxOnTheNodeAndTheShadowBeyond) {
    Label* label = make("Hi");
    label->setPosition(100, 100);
    const Size box = label->getContentSize();
    // The anchor is the centre, so the box's lower left corner lies half its size below and to the
    // left of (100, 100).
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
    // The picture starts 2 points lower to make room for the shadow. Its left edge stays, since
    // the shadow falls to the right.
    EXPECT_TRUE(call.bottomLeft().equals(origin - Vec2(0, 2)));
    // The picture has whole pixels, so the box's height is rounded up before the shadow's 2 are
    // added.
    EXPECT_EQ(call.size.height, std::ceil(box.height) + 2);

    // One opaque, clearly red pixel shows that the picture was drawn again after the colour
    // changed. The search stops at the first one found.
    bool red = false;
    for (int y = 0; y < call.quad.texture->getPixelsHigh() && !red; ++y)
        for (int x = 0; x < call.quad.texture->getPixelsWide() && !red; ++x) {
            Color4B p = call.quad.texture->getPixel(x, y);
            red = p.a == 255 && p.r > 200 && p.g < 60;
        }
    EXPECT_TRUE(red);
}

TEST_F(LabelTest, ChangesAreLaidOutOnceWhenTheSizeIsAskedOrTheLabelDrawn) {
    // The way boards make a label: create, box, outline, then place by its size.
    Label* label = make("$ 1.234 Million");
    label->setDimensions(300, 0);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::CENTER);
    label->enableOutline(Color4B::BLACK, 2);
    label->shrinkToWidth(200);
    // Four settings have been made and nothing is laid out yet.
    EXPECT_EQ(label->getLayoutCount(), 0u);
    // The box stays 300 wide; the limit of 200 applies to the text inside it.
    EXPECT_EQ(label->getContentSize().width, 300);
    EXPECT_EQ(label->getLayoutCount(), 1u);
    drawTree(label, renderer);
    label->getBoundingBox();
    EXPECT_EQ(label->getLayoutCount(), 1u);

    // A new text placed through the anchor (the node's transform) is laid out before it is used.
    label->setString("$ 1");
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 10);
    drawTree(label, renderer);
    // The new text, anchor and position together cost one more layout, made by the draw.
    EXPECT_EQ(label->getLayoutCount(), 2u);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_TRUE(renderer.calls[0].bottomLeft().equals(Vec2(10, 10)));
}

TEST_F(LabelTest, ShrinkToWidthKeepsOneLineInsideTheWidth) {
    // `width` is the limit given to shrinkToWidth(), `dimensions` the label's own box, where zero
    // means none. The cases put the limit below, above and level with the box.
    struct Case {
        std::string text;
        float width;
        int outline;
        Size dimensions;
    };
    const Case cases[] = {
        {"$ 123.456 Duotrigintillion", 150, 0, Size::ZERO},
        {"$ 123.456 Duotrigintillion", 150, 2, Size::ZERO},
        {"Characters money per second: $ 7", 120, 0, Size(400, 0)},
        {"Wide box, narrow fit", 90, 0, Size(300, 0)},
        {"Narrow box, wide fit", 400, 0, Size(80, 0)},
        // The largest money there is, in a box as wide as the fit: still one line.
        {"$ "
         "999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,999,"
         "999 "
         "Septillion",
         420, 0, Size(420, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        Label* label = make(c.text, 30);
        label->setDimensions(c.dimensions);
        if (c.outline) label->enableOutline(Color4B::BLACK, c.outline);
        label->shrinkToWidth(c.width);
        const TextLayout& layout = label->getLayout();
        EXPECT_EQ(layout.getLines().size(), 1u);
        // Measured whole as one line, it is never wrapped again word by word (their widths,
        // rounded one by one, can add up wider than the whole).
        EXPECT_FALSE(layout.getStyle().wrap);
        EXPECT_LT(label->getShownFontSize(), 30);
        EXPECT_GE(label->getShownFontSize(), Label::MIN_FIT_FONT_SIZE);
        // The narrower of limit and box counts: 120 in a box of 400 leaves 120, while 400 in a box
        // of 80 leaves 80.
        const float room = c.dimensions.width > 0 ? std::min(c.width, c.dimensions.width) : c.width;
        // The line's width leaves out the outline, so both sides are added: with a room of 150 and
        // an outline of 2, the text itself may take 146.
        EXPECT_LE(layout.getLines()[0].width + 2 * c.outline, room);
        // As large as fits: one point more would not.
        Label* larger = make(c.text, label->getShownFontSize() + 1);
        if (c.outline) larger->enableOutline(Color4B::BLACK, c.outline);
        EXPECT_GT(larger->getContentSize().width, room);
        if (c.dimensions.width > 0) {
            EXPECT_EQ(label->getContentSize().width, c.dimensions.width);
        }
    }

    // Text that fits keeps its size, and the rule never grows it.
    Label* small = make("7", 30);
    small->shrinkToWidth(500);
    EXPECT_EQ(small->getShownFontSize(), 30);
    EXPECT_EQ(small->getContentSize(), make("7", 30)->getContentSize());
    // The fit is applied anew to each text and starts from the size the label was made with, so
    // the font shrinks for the long string and returns to 30 for the short one.
    small->setString("7777777777777777777777777777777777777777777777777777");
    EXPECT_LT(small->getShownFontSize(), 30);
    small->setString("7");
    EXPECT_EQ(small->getShownFontSize(), 30);
    // Without the fit the long text keeps its 30 points and runs past the old limit.
    small->clearFit();
    small->setString("7777777777777777777777777777777777777777777777777777");
    EXPECT_EQ(small->getShownFontSize(), 30);
    EXPECT_GT(small->getContentSize().width, 500);
}

TEST_F(LabelTest, ShrinkToBoxWrapsThenShrinksUntilTheLinesFit) {
    const std::string description =
        "Increase the damage of every character by a quarter, and the money of each tap by as much again";
    // A `fixedHeight` of 0 leaves the height to the text; otherwise the label's own height is set
    // before the fit.
    struct Case {
        std::string text;
        Size box;
        float fixedHeight;
    };
    const Case cases[] = {
        {description, Size(300, 60), 0},
        {description, Size(300, 60), 60},
        {description, Size(160, 200), 0},
        // One long word must not be cut between characters: the font shrinks instead.
        {"Supercalifragilisticexpialidocious", Size(120, 100), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12) + " in " + std::to_string(c.box.width) + "x" +
                     std::to_string(c.box.height));
        Label* label = make(c.text, 28);
        // The width is left at 0 here because shrinkToBox() supplies it: the content width below
        // equals the box's.
        label->setDimensions(0, c.fixedHeight);
        label->shrinkToBox(c.box.width, c.box.height);
        const TextLayout& layout = label->getLayout();
        EXPECT_LT(label->getShownFontSize(), 28);
        // The height check alone would accept a long word cut over several lines. This one makes
        // the font shrink until the word fits on a line.
        EXPECT_FALSE(layout.hasCutWord());
        EXPECT_LE(layout.getLineHeight() * float(layout.getLines().size()), c.box.height);
        for (const auto& line : layout.getLines()) EXPECT_LE(line.width, c.box.width);
        EXPECT_EQ(label->getContentSize().width, c.box.width);
        if (c.fixedHeight > 0) {
            EXPECT_EQ(label->getContentSize().height, c.fixedHeight);
        } else {
            // With automatic height the label is only as high as its lines, which may be less than
            // the box.
            EXPECT_LE(label->getContentSize().height, c.box.height);
        }
    }
    // Room enough: wrapped at the box's width, at full size.
    Label* roomy = make("Two words", 20);
    roomy->shrinkToBox(60, 200);
    EXPECT_EQ(roomy->getShownFontSize(), 20);
    // Two lines at full size: wrapping is tried before shrinking, so text that fits once wrapped
    // loses no size.
    EXPECT_EQ(roomy->getLayout().getLines().size(), 2u);
}

TEST_F(LabelTest, EmptyTextDrawsNothing) {
    Label* label = make("");
    drawTree(label, renderer);
    // Not even an empty picture is handed to the renderer.
    EXPECT_TRUE(renderer.calls.empty());
}

}  // namespace
