#include "engine/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/View.h"

namespace engine {

// Gives the small id of an SDL finger, or -1 for an unknown one when `create` is false. A finger
// already known keeps its id.
int SdlPointerTracker::fingerId(int64_t sdlFinger, bool create) {
    auto found = fingers_.find(sdlFinger);
    if (found != fingers_.end()) return found->second;
    if (!create) return -1;
    // The smallest free id, so ids stay small however long the game runs.
    int id = 1;
    // With ids 1 and 3 held, a new finger gets 2.
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers_[sdlFinger] = id;
    return id;
}

std::optional<PointerEvent> SdlPointerTracker::convert(const SDL_Event& event, const View& view,
                                                       float pixelsPerWindowUnit) {
    // Mouse positions come in window units, which on a dense display are larger than pixels: at 2
    // pixels a unit, (100, 50) becomes (200, 100) before the view converts it.
    auto fromWindow = [&](float x, float y) {
        return view.convertPixelToPoint(Vec2(x * pixelsPerWindowUnit, y * pixelsPerWindowUnit));
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event; those are dropped here, or one tap
            // would arrive twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                mouseDown_)
                return std::nullopt;
            mouseDown_ = true;
            mouseLocation_ = fromWindow(float(event.button.x), float(event.button.y));
            return PointerEvent{TouchPhase::BEGAN, 0, mouseLocation_};
        case SDL_MOUSEMOTION:
            // Movement with no button held is not a drag and gives no event.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
            mouseLocation_ = fromWindow(float(event.motion.x), float(event.motion.y));
            return PointerEvent{TouchPhase::MOVED, 0, mouseLocation_};
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                return std::nullopt;
            mouseDown_ = false;
            mouseLocation_ = fromWindow(float(event.button.x), float(event.button.y));
            return PointerEvent{TouchPhase::ENDED, 0, mouseLocation_};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window, 0 to 1.
            const Size& frame = view.getFrameSize();
            Vec2 location =
                view.convertPixelToPoint(Vec2(event.tfinger.x * frame.width, event.tfinger.y * frame.height));
            // Only a press may create an id, so movement or release of a finger not being tracked,
            // as after cancelAll, is dropped.
            int id = fingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return std::nullopt;
            if (event.type == SDL_FINGERDOWN) {
                // The last location is kept because a cancellation arrives without an SDL event to
                // take one from.
                fingerLocations_[id] = location;
                return PointerEvent{TouchPhase::BEGAN, id, location};
            }
            if (event.type == SDL_FINGERMOTION) {
                fingerLocations_[id] = location;
                return PointerEvent{TouchPhase::MOVED, id, location};
            }
            // Both maps must let go: the first frees the id for reuse, the second keeps cancelAll
            // from reporting a finger already lifted.
            fingers_.erase(event.tfinger.fingerId);
            fingerLocations_.erase(id);
            return PointerEvent{TouchPhase::ENDED, id, location};
        }
        default:
            return std::nullopt;
    }
}

std::optional<WheelEvent> convertWheel(const SDL_Event& event, const View& view, float pixelsPerWindowUnit) {
    if (event.type != SDL_MOUSEWHEEL || event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    const float x = float(event.wheel.mouseX), y = float(event.wheel.mouseY);
#else
    int mouseX = 0, mouseY = 0;
    SDL_GetMouseState(&mouseX, &mouseY);
    const float x = float(mouseX), y = float(mouseY);
#endif
    const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    WheelEvent wheel;
    wheel.location = view.convertPixelToPoint(Vec2(x * pixelsPerWindowUnit, y * pixelsPerWindowUnit));
    wheel.steps = Vec2(flip * float(event.wheel.x), flip * float(event.wheel.y));
    if (wheel.steps == Vec2::ZERO) return std::nullopt;
    return wheel;
}

std::optional<KeyEvent> convertKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return std::nullopt;
    KeyEvent key;
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
            key.key = Key::ESCAPE;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key.key = Key::ENTER;
            break;
        case SDLK_SPACE:
            key.key = Key::SPACE;
            break;
        case SDLK_TAB:
            key.key = Key::TAB;
            break;
        case SDLK_LEFT:
            key.key = Key::LEFT;
            break;
        case SDLK_RIGHT:
            key.key = Key::RIGHT;
            break;
        case SDLK_UP:
            key.key = Key::UP;
            break;
        case SDLK_DOWN:
            key.key = Key::DOWN;
            break;
        case SDLK_PAGEUP:
            key.key = Key::PAGE_UP;
            break;
        case SDLK_PAGEDOWN:
            key.key = Key::PAGE_DOWN;
            break;
        case SDLK_F11:
            key.key = Key::F11;
            break;
        case SDLK_F12:
            key.key = Key::F12;
            break;
        case SDLK_HOME:
            key.key = Key::HOME;
            break;
        case SDLK_END:
            key.key = Key::END;
            break;
        case SDLK_INSERT:
            key.key = Key::INSERT;
            break;
        case SDLK_DELETE:
            key.key = Key::DELETE;
            break;
        case SDLK_BACKSPACE:
            key.key = Key::BACKSPACE;
            break;
        default: {
            const SDL_Keycode sym = event.key.keysym.sym;
            // With Ctrl, Alt or the system key held, a letter or digit is the desktop's shortcut.
            const bool shortcut = (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
            if (shortcut)
                key.key = Key::UNKNOWN;
            else if (sym >= SDLK_a && sym <= SDLK_z)
                key.key = Key(int(Key::A) + (sym - SDLK_a));
            else if (sym >= SDLK_0 && sym <= SDLK_9)
                key.key = Key(int(Key::DIGIT_0) + (sym - SDLK_0));
            else if (sym >= SDLK_F1 && sym <= SDLK_F10)
                key.key = Key(int(Key::F1) + (sym - SDLK_F1));
            else
                key.key = Key::UNKNOWN;
            break;
        }
    }
    key.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    key.alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    key.repeat = event.key.repeat != 0;
    return key;
}

// Reports each held pointer as cancelled at its last location, the mouse first, then forgets them
// all. Late moves and releases of those pointers are then ignored by convert until a new press.
std::vector<PointerEvent> SdlPointerTracker::cancelAll() {
    std::vector<PointerEvent> cancelled;
    if (mouseDown_) cancelled.push_back(PointerEvent{TouchPhase::CANCELLED, 0, mouseLocation_});
    mouseDown_ = false;
    for (const auto& [id, location] : fingerLocations_)
        cancelled.push_back(PointerEvent{TouchPhase::CANCELLED, id, location});
    fingers_.clear();
    fingerLocations_.clear();
    return cancelled;
}

}  // namespace engine
