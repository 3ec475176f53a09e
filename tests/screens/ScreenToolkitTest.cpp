/*
 * Checks the helpers that screens are built from: time text, labels, captioned buttons, layer
 * wrappers and reference release. The tests of plain functions run without a fixture, while those
 * that need fonts, sprite sheets or a director use the screen fixture.
 */
#include <string>

#include "ScreenFixture.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "orbix/OXLayer.h"
#include "orbix/OXLayerColor.h"
#include "orbix/OXMenu.h"
#include "screens/ScreenUtils.h"

namespace {

const char* const FONT = "fonts/Transformers Movie.ttf";

// Negative times count as zero, and hours are not cut to two digits. For example, 3725 is 3600 + 2
// * 60 + 5, giving 01:02:05, while 100 hours keeps its three digits.
TEST(ConvertTimeStringTest, WritesHoursMinutesSecondsWithTwoDigitsAtLeast) {
    const struct {
        long seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},    {-5, "00:00:00"},   {59, "00:00:59"},    {60, "00:01:00"},
        {3600, "01:00:00"}, {3725, "01:02:05"}, {36610, "10:10:10"}, {100 * 3600, "100:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::convertTimeString(c.seconds), c.text) << c.seconds;
}

class ScreenToolkitTest : public screentest::ScreenTest {};

TEST_F(ScreenToolkitTest, LabelsAreCentredInABoxTwentyPointsWiderThanTheirText) {
    engine::Label* empty = Utils::createLabel("", FONT, 30);
    ASSERT_NE(empty, nullptr);
    // Empty text has no width of its own, so only the 20 added points remain.
    EXPECT_FLOAT_EQ(empty->getDimensions().width, 20);
    EXPECT_FLOAT_EQ(empty->getContentSize().width, 20);

    // An unboxed label of the same font and size supplies the text width, so no measured number is
    // written into the test.
    engine::Label* plain = engine::Label::createWithTTF("Start game", FONT, 30);
    engine::Label* label = Utils::createLabel("Start game", FONT, 30);
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain->getContentSize().width + 20);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);
}

TEST_F(ScreenToolkitTest, CaptionedButtonShowsItsCaptionNormalAndPressed) {
    engine::MenuItemSprite* button = Utils::createButton("buttons/buttonGreen.png", "buttons/buttonRed.png",
                                                         "Start game", 35, FONT, engine::Color3B(10, 20, 30));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getDisabledImage(), nullptr);
    const engine::Size size = button->getContentSize();
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        auto* caption = dynamic_cast<engine::Label*>(image->getChildByTag(Utils::BUTTON_CAPTION_TAG));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getString(), "Start game");
        EXPECT_EQ(caption->getColor(), engine::Color3B(10, 20, 30));
        EXPECT_EQ(caption->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
        EXPECT_TRUE(caption->getStyle().shadow);
    }
    // A node can have only one parent, so the two images need separate children.
    EXPECT_NE(button->getNormalImage()->getChildByTag(1), button->getSelectedImage()->getChildByTag(1));
}

TEST_F(ScreenToolkitTest, WrappersDropTheirChildrenWhenTheyLeaveTheStage) {
    orbix::OXLayerColor* dim = orbix::OXLayerColor::create();
    ASSERT_TRUE(dim->initWithColor(engine::Color4B(0, 0, 0, 100)));
    engine::Node* wrappers[] = {orbix::OXLayer::create(), dim, orbix::OXMenu::create()};
    engine::Scene* scene = engine::Scene::create();
    for (engine::Node* wrapper : wrappers) {
        engine::RefPtr<engine::Node> child = engine::Node::create();
        wrapper->addChild(child);
        scene->addChild(wrapper);
    }
    show(scene);
    // These references must be taken before the scene is replaced. They keep the wrappers alive
    // after the old scene lets go, so their child counts can still be read.
    engine::RefPtr<engine::Node> kept[] = {wrappers[0], wrappers[1], wrappers[2]};
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The replacement is carried out by the next frame, not by the call above.
    step(0);
    for (engine::Node* wrapper : wrappers) EXPECT_EQ(wrapper->getChildrenCount(), 0u);
}

TEST(SafeReleaseTest, GivesUpOneReferenceAndIgnoresNull) {
    engine::Node* node = new engine::Node();
    // A new node starts with one reference, so this makes two. The first release leaves one and
    // the second frees the node, after which it must not be read.
    node->retain();
    Utils::safeRelease(node);
    EXPECT_EQ(node->getReferenceCount(), 1u);
    Utils::safeRelease(node);
    Utils::safeRelease(nullptr);
}

}  // namespace
