#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class MenuItem;
class Node;
class ScrollView;

// Buttons reached from the keyboard: a focus that moves between the buttons a touch could press
// now, drawn as a frame around the focused one, the back button that Esc presses, and the page
// swipe that Page Up and Page Down make.
//
// A menu item can take the focus when it is an enabled, visible item that a touch at its centre
// would actually press (TouchDispatcher::itemAt): buttons under a board, scrolled out of sight or
// switched off are skipped by the same rule that makes them deaf to touches. Screens whose
// pictures answer taps through their own touch listeners (avatars, cards, tabs) mark them as tap
// targets; those take the focus while shown, inside any clipping view that holds them, and not
// under a menu item. Pressing goes through the touch path as well (a touch begins and ends at the
// middle), so a key press does exactly what a tap there does, sounds and counters included.
//
// While a modal board or pop-up shows, only what it holds can take the focus. When one opens while
// the keyboard has framed something, the focus moves to its default button (its OK, or its only
// button); when it closes, the focus goes back to the button that had it before it opened.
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
    // Marks a picture that answers taps through its screen's touch listener.
    static void markTapTarget(Node* node);
    // Marks the area a page swipe starts in (a paged card view).
    static void markSwipeArea(Node* area);
    // Marks a box of text that scrolls: it takes the focus while it has more lines than it shows,
    // and Up and Down scroll it (scrollFocused) before they move the focus on.
    static void markScrollArea(ScrollView* area);
    static bool isScrollArea(const Node* node);
    // Marks a slider's knob: it takes the focus like a tap target, and Left and Right drag it.
    static void markSlider(Node* knob);
    // Marks a column of tap targets (a list beside a panel): Tab walks all of it, top to bottom,
    // before or after the rest, instead of row by row across both.
    static void markColumn(Node* column);

    // What a button or tap target is called when it takes the focus (for speech): a text made when
    // asked, so it tells the state of the moment ("Level up, 50 dollars, can't afford"). Without
    // one, a button is called by the texts it shows.
    using LabelProvider = std::function<std::string()>;
    static void setLabel(Node* node, LabelProvider provider);
    static void setLabel(Node* node, const std::string& text);
    // The node's label: its provider's text, else the shown texts of its labels, top to bottom
    // (empty when it shows none). hasLabel: whether it has a provider. A pop-up may have one too,
    // for what it says as it opens.
    static std::string labelOf(Node* node);
    static bool hasLabel(const Node* node);
    // The shown texts inside a node, in reading order, leaving out those on buttons.
    static std::vector<std::string> textsOf(Node* node);

    // A touch beginning and ending at the point (world points), through the dispatcher.
    static void tapAt(const Vec2& location);
    // Taps the middle of the button or tap target; false (and nothing happens) when it is out of
    // reach.
    static bool press(Node* target);
    // The item's box in world points.
    static Rect worldBox(const Node* node);

    // The buttons and tap targets of the running scene that can take the focus, in reading order
    // (top row first, left to right).
    std::vector<Node*> focusableItems() const;

    // The focused button while it can still take the focus, else null.
    Node* getFocused() const;
    void setFocused(Node* target);
    void clearFocus();

    // Tab and Shift+Tab: the next or previous button in reading order, wrapping; with nothing
    // focused, the first (or last). False when there is no button to focus.
    bool focusNext();
    bool focusPrevious();
    // An arrow key: the nearest button in that direction (dx, dy of -1, 0 or 1, y up); with nothing
    // focused, the first. False when nothing lies that way.
    bool focusToward(int dx, int dy);
    // Scrolls a focused scroll area by one wheel notch, 1 toward its first line, -1 toward its last;
    // false when the focus is elsewhere or that end is reached.
    bool scrollFocused(int direction);
    // Presses the focused button; false when nothing is focused.
    bool pressFocused();
    // Drags a focused slider's knob a tenth of its bar to the right (1) or left (-1); false when
    // the focus is not on a slider.
    bool nudgeFocused(int direction);
    // Presses the back button in reach (see BackRole); false when there is none.
    bool pressBack();
    // A quick swipe across the front-most shown swipe area: direction -1 shows the previous page
    // (the finger moves right), 1 the next. False when no swipe area is shown.
    bool swipePage(int direction);

    // Called with the newly focused button whenever the focus moves to another one.
    using FocusListener = std::function<void(Node*)>;
    void setFocusListener(FocusListener listener) { focusListener_ = std::move(listener); }

    // The frame drawn around the focused button (a child of the running scene while shown).
    Node* getFrameNode() const;
    // A thick black-and-yellow frame instead of the thin gold one, for players who lose the thin one.
    void setThickFrame(bool thick) { thickFrame_ = thick; }
    bool isThickFrame() const { return thickFrame_; }

    // Follows the opening and closing of modal boards and pop-ups (see above). Every key action
    // and every drawn frame of the focus calls it.
    void followModal();

private:
    KeyFocus();
    ~KeyFocus();
    bool focusStep(int step);
    void attachFrame();

    struct OpenModal {
        RefPtr<Node> modal;
        // What had the focus when it opened; null when the keyboard had framed nothing.
        RefPtr<Node> opener;
    };

    RefPtr<Node> focused_;
    RefPtr<Node> frame_;
    std::vector<OpenModal> modals_;
    bool thickFrame_ = false;
    FocusListener focusListener_;
};

}  // namespace engine
