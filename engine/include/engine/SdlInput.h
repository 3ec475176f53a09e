#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/Keyboard.h"
#include "engine/TouchDispatcher.h"
#include "engine/Types.h"

union SDL_Event;

namespace engine {

class View;

// One finger or the mouse, in world points (the View's visible area, y up).
struct PointerEvent {
    TouchPhase phase = TouchPhase::BEGAN;
    // 0 is the mouse; fingers get 1, 2, ... in the order they touch down, reused once lifted.
    int id = 0;
    Vec2 location;
};

// Turns SDL mouse and finger events into pointer events. The mouse is a touch only while its left
// button is held; mouse events SDL makes up from fingers are dropped, so a tap counts once.
class SdlPointerTracker {
public:
    // `pixelsPerWindowUnit`: the renderer's output pixels over the window's size (2 on a
    // high-density screen). `view` gives the pixel-to-point conversion.
    std::optional<PointerEvent> convert(const SDL_Event& event, const View& view,
                                        float pixelsPerWindowUnit = 1);

    // Every pointer still down, ended as cancelled (the window lost focus or was hidden).
    std::vector<PointerEvent> cancelAll();

    bool isMouseDown() const { return mouseDown_; }

private:
    int fingerId(int64_t sdlFinger, bool create);

    bool mouseDown_ = false;
    Vec2 mouseLocation_;
    std::map<int64_t, int> fingers_;
    std::map<int, Vec2> fingerLocations_;
};

// A turn of the mouse wheel: where the mouse is (world points) and by how many notches, y above 0
// toward the top of what is shown (see TouchListener::onWheel); nothing for other events.
struct WheelEvent {
    Vec2 location;
    Vec2 steps;
};
std::optional<WheelEvent> convertWheel(const SDL_Event& event, const View& view,
                                       float pixelsPerWindowUnit = 1);

// A key press as the game sees it, or nothing for other events and for key releases.
std::optional<KeyEvent> convertKey(const SDL_Event& event);

}  // namespace engine
