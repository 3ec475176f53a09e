#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class MenuItem;
class Node;

// Buttons reached from the keyboard: a focus that moves between the buttons a touch could press
// now, drawn as a frame around the focused one, and the back button that Esc presses.
//
// A button can take the focus when it is an enabled, visible item that a touch at its centre
// would actually press (TouchDispatcher::itemAt): buttons under a board, scrolled out of sight or
// switched off are skipped by the same rule that makes them deaf to touches. Pressing goes through
// the touch path as well (a touch begins and ends at the button's centre), so a key press does
// exactly what a tap there does, sounds and counters included.
class KeyFocus {
public:
    // What Esc means for a marked button; of the marked buttons in reach, the highest role wins,
    // then the front-most.
    enum BackRole {
        // Leaves a board or screen (close, continue, resume, pause).
        BACK_BOARD = 0,
        // The only button of a message pop-up (an OK that just closes it).
        BACK_ACKNOWLEDGE = 1,
        // Cancels a pop-up that asks a question.
        BACK_CANCEL = 2,
    };

    // The touch id key presses use, apart from the mouse (0) and fingers (1, 2, ...).
    static constexpr int KEY_TOUCH_ID = 1000;

    static KeyFocus* getInstance();
    static void destroyInstance();

    // Marks the item as the one Esc presses while it is in reach. One line per button, at build.
    static void markBackButton(MenuItem* item, BackRole role = BACK_BOARD);
    // The role of a marked item, or -1.
    static int backRole(const MenuItem* item);

    // A touch beginning and ending at the point (world points), through the dispatcher.
    static void tapAt(const Vec2& location);
    // Taps the middle of the item; false (and nothing happens) when the item is out of reach.
    static bool press(MenuItem* item);
    // The item's box in world points.
    static Rect worldBox(const Node* node);

    // The buttons of the running scene that can take the focus, in reading order (top row first,
    // left to right).
    std::vector<MenuItem*> focusableItems() const;

    // The focused button while it can still take the focus, else null.
    MenuItem* getFocused() const;
    void setFocused(MenuItem* item);
    void clearFocus();

    // Tab and Shift+Tab: the next or previous button in reading order, wrapping; with nothing
    // focused, the first (or last). False when there is no button to focus.
    bool focusNext();
    bool focusPrevious();
    // An arrow key: the nearest button in that direction (dx, dy of -1, 0 or 1, y up); with nothing
    // focused, the first. False when nothing lies that way.
    bool focusToward(int dx, int dy);
    // Presses the focused button; false when nothing is focused.
    bool pressFocused();
    // Presses the back button in reach (see BackRole); false when there is none.
    bool pressBack();

    // The frame drawn around the focused button (a child of the running scene while shown).
    Node* getFrameNode() const;

private:
    KeyFocus();
    ~KeyFocus();
    bool focusStep(int step);
    void attachFrame();

    RefPtr<MenuItem> focused_;
    RefPtr<Node> frame_;
};

}  // namespace engine
