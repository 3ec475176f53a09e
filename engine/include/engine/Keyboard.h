#pragma once

#include <functional>

namespace engine {

// The keys the game listens to; everything else arrives as UNKNOWN and is ignored.
enum class Key { UNKNOWN, ESCAPE, ENTER, SPACE, TAB, LEFT, RIGHT, UP, DOWN, PAGE_UP, PAGE_DOWN, F11 };

// One key going down. `repeat` is set for the copies the system sends while the key is held.
struct KeyEvent {
    Key key = Key::UNKNOWN;
    bool shift = false;
    bool alt = false;
    bool repeat = false;
};

// Hands key presses from the window (or a test) to whoever handles them: the game installs one
// handler. Keys the window itself uses (fullscreen) never get here.
class KeyDispatcher {
public:
    // True when the key did something.
    using Handler = std::function<bool(const KeyEvent&)>;

    static KeyDispatcher* getInstance();
    static void destroyInstance();

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    bool hasHandler() const { return bool(handler_); }
    bool dispatch(const KeyEvent& event);

private:
    KeyDispatcher() = default;
    Handler handler_;
};

}  // namespace engine
