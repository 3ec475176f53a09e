#pragma once

#include <functional>
#include <string>

namespace engine {

// The keys the game listens to; everything else arrives as UNKNOWN and is ignored. Letters and
// digits are the ones the keyboard's layout prints on the key, so a player's chosen key is the
// one they see.
enum class Key {
    UNKNOWN,
    ESCAPE,
    ENTER,
    SPACE,
    TAB,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    PAGE_UP,
    PAGE_DOWN,
    F11,
    HOME,
    END,
    INSERT,
    DELETE,
    BACKSPACE,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    DIGIT_0,
    DIGIT_1,
    DIGIT_2,
    DIGIT_3,
    DIGIT_4,
    DIGIT_5,
    DIGIT_6,
    DIGIT_7,
    DIGIT_8,
    DIGIT_9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F12,
    COUNT
};

// The key's name as the keyboard prints it ("Space", "Page Up", "A", "F5"); empty for UNKNOWN.
std::string keyName(Key key);
// The key of a name keyName gives; UNKNOWN for any other text.
Key keyFromName(const std::string& name);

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
    // While set, every key goes to the capture instead of the handler (a keys page waiting for the
    // key a player chooses), until its owner sets an empty one. Repeats never reach it.
    void setCapture(Handler capture) { capture_ = std::move(capture); }
    bool isCapturing() const { return bool(capture_); }
    bool dispatch(const KeyEvent& event);

private:
    KeyDispatcher() = default;
    Handler handler_;
    Handler capture_;
};

}  // namespace engine
