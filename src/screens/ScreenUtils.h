#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class BigNumber;

namespace engine {
class Ref;
}

// Builders for the game's buttons and labels, and small helpers the screens share.
namespace Utils {

// Where the two confirmation pop-ups (upgrade and achievement boards) set their texts, in pop-up
// points: the message hangs from its top and stays above the price; the description fills the
// room between the offered price and the OK and Cancel buttons.
constexpr float POPUP_MESSAGE_HEIGHT = 80;
constexpr float POPUP_OFFER_PRICE_Y = 158;
constexpr float POPUP_PRICE_HEIGHT = 38;
constexpr float POPUP_DESCRIPTION_TOP = 137;
constexpr float POPUP_DESCRIPTION_HEIGHT = 55;

// The tag of a button's caption on each of its images, so a screen can find and change it.
constexpr int BUTTON_CAPTION_TAG = 1;

// A button from two sprite frames (normal and pressed), with no disabled image. Autoreleased.
engine::MenuItemSprite* createButton(const std::string& normal, const std::string& selected);
// The spoken name of a button that is only a picture (by its normal frame); null for the others.
const char* pictureName(const std::string& frame);
// The same with a shadowed caption on both images, so the text shows while pressed too.
engine::MenuItemSprite* createButton(const std::string& normal, const std::string& selected,
                                     const std::string& text, float size, const std::string& font,
                                     const engine::Color3B& colour);
// A centred label whose box is 20 points wider than its text, for 10 points of air on each side.
engine::Label* createLabel(const std::string& text, const std::string& font, float size);

// The box a label lays its text out in: left as createLabel makes it, sized to its text, a width
// with the height of its first text, or a fixed size.
enum class LabelBox { AS_MADE, TEXT, WIDTH, FIXED };
// How a label with varying text keeps to its room: not at all, on one line, or in a box.
enum class LabelFit { NONE, WIDTH, BOX };

// One label of a board's layout table: where it goes, how it looks, the room it keeps to.
struct LabelStyle {
    const char* text;
    const char* font;
    float size;
    engine::Vec2 position;
    const engine::Color3B* colour;  // null keeps the label white
    engine::Vec2 anchor;
    engine::TextHAlignment alignment;
    LabelBox box;
    engine::Size boxSize;
    LabelFit fit;
    engine::Size fitSize;
};
// Makes the label (createLabel) with the style's text in the player's language, lays it out as the
// style says and adds it to the parent.
engine::Label* placeLabel(engine::Node* parent, const LabelStyle& style);

// A row of a board's table: the member that keeps the label (a pointer or a RefPtr), and its style.
template <class Owner, class Slot = engine::Label*>
struct LabelRow {
    Slot Owner::*label;
    LabelStyle style;
};
template <class Owner, class Slot, size_t N>
void placeLabels(Owner* owner, engine::Node* parent, const LabelRow<Owner, Slot> (&rows)[N]) {
    for (const LabelRow<Owner, Slot>& row : rows) owner->*row.label = placeLabel(parent, row.style);
}

// How far past the visible area backdrops and dim layers reach on every side, so that no window
// shape and no letterbox band around a resized window shows black.
constexpr float BACKDROP_REACH = 2000;

// Surrounds a full-screen picture (already placed in `parent`) with mirrored copies left and
// right, whose edges meet seamlessly, and stretches the top and bottom pixel rows of every copy
// up and down (sky and ground), all BACKDROP_REACH beyond the visible area.
void extendBackdrop(engine::Node* parent, engine::Sprite* picture, int z, const engine::Size& visible);
// Makes a dim layer cover the visible area and BACKDROP_REACH around it.
void coverBeyond(engine::Node* layer, const engine::Size& visible);

// The child with that tag when it is a T, else null: a screen checks what it finds under a tag
// rather than trusting the tag.
template <class T>
T* childOf(const engine::Node* parent, int tag) {
    return parent ? dynamic_cast<T*>(parent->getChildByTag(tag)) : nullptr;
}

// Gives up one reference the caller holds; null is ignored. It never asks a freed object for
// its count: the caller must hold the reference it gives up.
void safeRelease(engine::Ref* object);

// The number as the game shows it, owned as a string; "0" when there is no number.
std::string displayText(const BigNumber* number);

// A value with a fixed count of decimals in the language's decimal mark: "12.50", "12,50".
std::string decimalText(double value, int decimals);

// Whose income an achievement's effect kind raises, as its effect line names them: "all
// characters" for kind 0, the staff member the registry gives that kind to, by its name in the
// design table; empty for a kind that raises no one's.
std::string effectTarget(int effectType);
// The whole effect line of an achievement in the player's language, "Effect: Increase 10.00 % DPS
// of Grandma" on its board (or "MPS" in the notice); empty for a kind that raises no one's.
std::string effectLine(int effectType, double percent, bool notice);

// A payback time as paybackText words it ("4 min 12 s", "never"), in the player's language.
std::string durationText(double seconds);

// "hh:mm:ss" with at least two digits per field; "00:00:00" for 0 or less.
std::string convertTimeString(long seconds);

}  // namespace Utils
