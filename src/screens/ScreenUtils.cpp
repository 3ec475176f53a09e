#include "screens/ScreenUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/EntityCharacter.h"
#include "data/Settings.h"
#include "engine/KeyFocus.h"
#include "engine/Sprite.h"
#include "model/GameModel.h"
#include "model/StaffRegistry.h"
#include "numeric/BigNumber.h"
#include "text/LocalNumbers.h"
#include "text/TableTexts.h"
#include "text/Translations.h"

namespace Utils {

namespace {

// Rows from a backdrop's edge that its stretched sky and ground strips are taken from.
constexpr float BACKDROP_EDGE_INSET = 4;

// Pads 0 to 9 and leaves longer numbers whole, so 7 gives "07" and 100 gives "100".
std::string twoDigits(long value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

engine::Label* makeCaption(const std::string& text, const std::string& font, float size,
                           const engine::Color3B& colour, const engine::Size& itemSize) {
    engine::Label* caption = createLabel(text, font, size);
    if (!caption) return nullptr;
    caption->setColor(colour);
    caption->setDimensions(caption->getContentSize().width + 20, 0);
    caption->setPosition(engine::Vec2(itemSize.width / 2, itemSize.height / 2));
    caption->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2), 0);
    caption->setTag(BUTTON_CAPTION_TAG);
    return caption;
}

}  // namespace

namespace {

// What the buttons that are only a picture are called when speech reads them out: the words the
// picture shows, or what it means.
struct PictureName {
    const char* frame;
    const char* name;
};
const PictureName PICTURE_NAMES[] = {
    {"close1.png", trMark("Close")},
    {"ok-button1.png", trMark("OK")},
    {"cancel-button1.png", trMark("Cancel")},
    {"facebook-share1.png", trMark("Share")},
    {"facebook-share.png", trMark("Share")},
    {"rating1.png", trMark("Rate the game")},
    {"buttons/pause1.png", trMark("Pause")},
    {"buttons/character-1.png", trMark("Staff")},
    {"scoll_down_button1.png", trMark("Scroll down")},
    {"scoll_up_button1.png", trMark("Scroll up")},
    {"level-up-button1.png", trMark("Level up")},
    {"hire-this-staff1.png", trMark("Hire this staff")},
    {"purchase-upgrade1.png", trMark("Purchase upgrade")},
    {"continue-game1.png", trMark("Continue game")},
    {"skiptime1.png", trMark("Skip the wait")},
};

}  // namespace

const char* pictureName(const std::string& frame) {
    for (const PictureName& entry : PICTURE_NAMES)
        if (frame == entry.frame) return entry.name;
    return nullptr;
}

engine::MenuItemSprite* createButton(const std::string& normal, const std::string& selected) {
    engine::Sprite* normalSprite = engine::Sprite::createWithSpriteFrameName(normal);
    engine::Sprite* selectedSprite = engine::Sprite::createWithSpriteFrameName(selected);
    if (!normalSprite || !selectedSprite) return nullptr;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normalSprite, selectedSprite);
    if (const char* name = pictureName(normal); item && name)
        engine::KeyFocus::setLabel(item, [name] { return tr(name); });
    return item;
}

engine::MenuItemSprite* createButton(const std::string& normal, const std::string& selected,
                                     const std::string& text, float size, const std::string& font,
                                     const engine::Color3B& colour) {
    engine::MenuItemSprite* item = createButton(normal, selected);
    if (!item) return nullptr;
    const engine::Size itemSize = item->getContentSize();
    // A node has one parent, so each image gets a caption of its own, and a screen that changes
    // the text has to change both.
    if (engine::Label* caption = makeCaption(text, font, size, colour, itemSize))
        item->getNormalImage()->addChild(caption);
    if (engine::Label* caption = makeCaption(text, font, size, colour, itemSize))
        item->getSelectedImage()->addChild(caption);
    return item;
}

engine::Label* createLabel(const std::string& text, const std::string& font, float size) {
    engine::Label* label = engine::Label::createWithTTF(
        text, font, size, engine::Size::ZERO, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (!label) return nullptr;
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    // Made without a box, the label is as wide as its text, and that width is read before the box
    // replaces it. A text 100 wide gets a box of 120, with the height left free.
    label->setDimensions(label->getContentSize().width + 20, 0);
    return label;
}

engine::Label* placeLabel(engine::Node* parent, const LabelStyle& style) {
    engine::Label* label = createLabel(tr(style.text), style.font, style.size);
    if (!label) return nullptr;
    label->setPosition(style.position);
    parent->addChild(label);
    if (style.colour) label->setColor(*style.colour);
    label->setAnchorPoint(style.anchor);
    label->setHorizontalAlignment(style.alignment);
    switch (style.box) {
        case LabelBox::AS_MADE:
            break;
        case LabelBox::TEXT:
            label->setDimensions(0, 0);
            break;
        case LabelBox::WIDTH:
            label->setDimensions(style.boxSize.width, label->getContentSize().height);
            break;
        case LabelBox::FIXED:
            label->setDimensions(style.boxSize);
            break;
    }
    if (style.fit == LabelFit::WIDTH) label->shrinkToWidth(style.fitSize.width);
    if (style.fit == LabelFit::BOX) label->shrinkToBox(style.fitSize.width, style.fitSize.height);
    return label;
}

void extendBackdrop(engine::Node* parent, engine::Sprite* picture, int z, const engine::Size& visible) {
    if (!parent || !picture || !picture->getTexture()) return;
    const engine::Size size = picture->getContentSize();
    const engine::Rect rect = picture->getTextureRect();
    // The widths are divided by below, and a rect under one pixel high has no row to cut.
    if (size.width < 1 || size.height < 1 || rect.size.width < 1 || rect.size.height < 1) return;
    const engine::Vec2 centre = picture->getPosition();
    // Enough copies each way to pass the reach beyond the visible area.
    const int copies = int(std::ceil((BACKDROP_REACH + visible.width / 2) / size.width)) + 1;
    const float stretch = (BACKDROP_REACH + visible.height) / 1.0f;
    // The texture's rows run from the top: a row near the first is the sky's edge, one near the
    // last the ground's. Rows a few pixels in, laid over the edge, skip the art's own border line.
    const float inset = std::min(BACKDROP_EDGE_INSET, std::floor(rect.size.height / 4));
    // The inset shrinks with low pictures to keep both rows inside the rect: 8 rows give an inset
    // of 2 and cut rows 2 and 5.
    const engine::Rect topRow(rect.origin.x, rect.origin.y + inset, rect.size.width, 1);
    const engine::Rect bottomRow(rect.origin.x, rect.origin.y + rect.size.height - 1 - inset, rect.size.width,
                                 1);
    // With picture and visible area both 1000 wide, copies is ceil(2.5) + 1 = 4, giving columns -4
    // to 4. Column 0 is the picture itself, which gets strips but no copy.
    for (int i = -copies; i <= copies; ++i) {
        const float x = centre.x + float(i) * size.width;
        // Odd columns are mirrored. -3 % 2 is -1 in C++, hence the test against 0.
        const bool mirrored = (i % 2) != 0;
        if (i != 0) {
            engine::Sprite* copy = engine::Sprite::createWithTexture(picture->getTexture(), rect);
            if (!copy) continue;
            // Unequal flags act as exclusive or: beside a picture that is already flipped, odd
            // columns stand unflipped.
            copy->setFlippedX(mirrored != picture->isFlippedX());
            copy->setPosition(x, centre.y);
            parent->addChild(copy, z);
        }
        for (const bool top : {true, false}) {
            engine::Sprite* strip =
                engine::Sprite::createWithTexture(picture->getTexture(), top ? topRow : bottomRow);
            if (!strip) continue;
            strip->setFlippedX(mirrored != picture->isFlippedX());
            strip->setScaleX(size.width / rect.size.width);
            strip->setScaleY(stretch);
            // Each strip grows outward from the middle of the row it was cut from: for a picture
            // 640 high and an inset of 4, the sky starts 315.5 above the centre.
            strip->setAnchorPoint(engine::Vec2(0.5f, top ? 0.0f : 1.0f));
            strip->setPosition(
                x, centre.y + (top ? size.height / 2 - inset - 0.5f : -size.height / 2 + inset + 0.5f));
            parent->addChild(strip, z);
        }
    }
}

void coverBeyond(engine::Node* layer, const engine::Size& visible) {
    if (!layer) return;
    // Counts on the layer being placed by its lower left corner: a visible width of 1000 then
    // spans -2000 to 3000.
    layer->setContentSize(
        engine::Size(visible.width + 2 * BACKDROP_REACH, visible.height + 2 * BACKDROP_REACH));
    layer->setPosition(-BACKDROP_REACH, -BACKDROP_REACH);
}

void safeRelease(engine::Ref* object) {
    if (object) object->release();
}

std::string displayText(const BigNumber* number) {
    return LocalNumbers::text(number, SettingsStore::current().notation,
                              Translations::getInstance()->getLanguage());
}

std::string decimalText(double value, int decimals) {
    return LocalNumbers::decimal(value, decimals, Translations::getInstance()->getLanguage());
}

std::string effectTarget(int effectType) {
    if (effectType == 0) return "all characters";
    for (const StaffMember& member : STAFF) {
        if (member.ownAchievementEffect != effectType) continue;
        EntityCharacter* record = GameModel::getInstance()->getEntityCharacter(member.id);
        return record ? record->getName() : std::string();
    }
    return {};
}

std::string effectLine(int effectType, double percent, bool notice) {
    const std::string target = effectTarget(effectType);
    if (target.empty()) return {};
    // Whole sentences for the targets the tables have, so each language words them its own way.
    const char* text = nullptr;
    if (effectType == 0) {
        text = notice ? trMark("Effect: Increase {percent} % MPS of all characters")
                      : trMark("Effect: Increase {percent} % DPS of all characters");
    } else if (target == "Grandma") {
        text = notice ? trMark("Effect: Increase {percent} % MPS of Grandma")
                      : trMark("Effect: Increase {percent} % DPS of Grandma");
    } else if (target == "Game developer") {
        text = notice ? trMark("Effect: Increase {percent} % MPS of Game developer")
                      : trMark("Effect: Increase {percent} % DPS of Game developer");
    } else {
        text = notice ? trMark("Effect: Increase {percent} % MPS of {name}")
                      : trMark("Effect: Increase {percent} % DPS of {name}");
    }
    const std::string line = fill(tr(text), {{"percent", decimalText(percent, 2)}});
    return effectType == 0 ? line : fill(line, {{"name", trc(TABLE_TEXT_STAFF_NAME, target)}});
}

std::string durationText(double seconds) {
    if (!std::isfinite(seconds)) return tr("never");
    const double whole = std::ceil(std::max(0.0, seconds));
    if (whole >= 1e12) return tr("ages");
    const auto s = static_cast<long long>(whole);
    const auto n = [](long long value) { return std::to_string(value); };
    if (s < 60) return fill(tr("{seconds} s"), {{"seconds", n(s)}});
    if (s < 3600) {
        if (s % 60 == 0) return fill(tr("{minutes} min"), {{"minutes", n(s / 60)}});
        return fill(tr("{minutes} min {seconds} s"), {{"minutes", n(s / 60)}, {"seconds", n(s % 60)}});
    }
    if (s < 86400) {
        if (s % 3600 / 60 == 0) return fill(tr("{hours} h"), {{"hours", n(s / 3600)}});
        return fill(tr("{hours} h {minutes} min"), {{"hours", n(s / 3600)}, {"minutes", n(s % 3600 / 60)}});
    }
    if (s % 86400 / 3600 == 0) return fill(tr("{days} d"), {{"days", n(s / 86400)}});
    return fill(tr("{days} d {hours} h"), {{"days", n(s / 86400)}, {"hours", n(s % 86400 / 3600)}});
}

std::string convertTimeString(long seconds) {
    if (seconds <= 0) return "00:00:00";
    // Hours do not roll over into days: 3725 gives "01:02:05" and 360000 gives "100:00:00".
    const long hours = seconds / 3600;
    const long minutes = (seconds % 3600) / 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds % 60);
}

}  // namespace Utils
