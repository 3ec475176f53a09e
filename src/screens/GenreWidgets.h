#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Types.h"

class Face;

// Small pieces the settings board, the buy-many choice and the welcome-back pop-up share.
namespace GenreWidgets {

constexpr const char* TITLE_FONT = "fonts/Transformers Movie.ttf";
constexpr const char* TEXT_FONT = "fonts/MYRIADPRO-BOLD.OTF";

// A button of the game's wide button frames squeezed to width x height points, with a caption
// that keeps its own proportions (it is not squeezed with the picture). Null when the frames are
// missing.
engine::MenuItemSprite* pillButton(const std::string& frame, const std::string& text, float width,
                                   float height, float fontSize);
// Changes a pill button's caption, on both of its images.
void setPillText(engine::MenuItemSprite* button, const std::string& text);
// Changes the picture of a pill button (for a chosen or a plain look) on both of its images.
void setPillFrame(engine::MenuItemSprite* button, const std::string& frame);

// The board's first menu, where buttons added to a board from outside join the ones it made
// itself (so the keyboard walks them together); a new menu at the board's origin when it has none.
engine::Menu* boardMenu(engine::Node* board);

// A board of the settings' family, in the middle of the screen inside `parent`: its picture, its
// first menu with the close button over its top right corner (Esc presses it), for the board to
// fill. The close button is null when its frames are missing.
struct BoardFrame {
    Face* board = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItemSprite* close = nullptr;
};
BoardFrame boardFrame(engine::Node* parent, const engine::Size& screen, engine::MenuItem::Callback onClose);

// A question over a board: its title, a message below it (set before showing; at the larger text
// sizes it scrolls in its box), OK, where the keyboard's focus starts, and Cancel, which Esc
// presses. Modal, so nothing behind it answers while it shows; made hidden, in the middle of the
// screen. Its buttons are null when their frames are missing.
struct ConfirmPopUp {
    Face* popUp = nullptr;
    engine::Label* message = nullptr;
    engine::MenuItemSprite* ok = nullptr;
    engine::MenuItemSprite* cancel = nullptr;
};
ConfirmPopUp confirmPopUp(engine::Node* parent, const engine::Size& screen, const std::string& title,
                          engine::MenuItem::Callback onOk, engine::MenuItem::Callback onCancel);

// A label in one of the game's fonts, centred, coloured.
engine::Label* label(const std::string& text, const char* font, float size, const engine::Color3B& colour);

// Sets the text only when it differs, so a per-frame refresh does not lay the text out again.
void setText(engine::Label* label, const std::string& text);

// Makes the label no wider than width (scaling it down, never up), so a long amount stays in
// its box.
void fitWidth(engine::Label* label, float width);

}  // namespace GenreWidgets
