#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Types.h"

class BigNumber;

namespace engine {
class Ref;
}

// Builders for the game's buttons and labels, and small helpers the screens share.
namespace Utils {

// The tag of a button's caption on each of its images, so a screen can find and change it.
constexpr int BUTTON_CAPTION_TAG = 1;

// A button from two sprite frames (normal and pressed), with no disabled image. Autoreleased.
engine::MenuItemSprite* createButton(const std::string& normal, const std::string& selected);
// The same with a shadowed caption on both images, so the text shows while pressed too.
engine::MenuItemSprite* createButton(const std::string& normal, const std::string& selected, const std::string& text,
                                     float size, const std::string& font, const engine::Color3B& colour);
// A centred label whose box is 20 points wider than its text, for 10 points of air on each side.
engine::Label* createLabel(const std::string& text, const std::string& font, float size);

// Gives up one reference when there is one to give.
void safeRelease(engine::Ref* object);

// The number as the game shows it, owned as a string; "0" when there is no number.
std::string displayText(const BigNumber* number);

// "hh:mm:ss" with at least two digits per field; "00:00:00" for 0 or less.
std::string convertTimeString(long seconds);

}  // namespace Utils
