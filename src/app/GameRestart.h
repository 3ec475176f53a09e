#pragma once

#include <functional>

// Starting the game again inside the program, after an import or a restore has replaced the save:
// the model, the screens and the saves come up afresh from the folder, as at launch, while the
// window, the resources and a running --script go on. Asked for from inside a frame (an event
// handler), carried out once that frame has ended; never a nested loop, never a new process.
namespace GameRestart {

// What carries the restart out (the application delegate sets it at launch; tests their own).
void setHandler(std::function<void()> handler);
// Asks for a restart after the current frame; asking again before it ran changes nothing.
void request();
// A restart was asked for and has not run yet.
bool isPending();

}  // namespace GameRestart
