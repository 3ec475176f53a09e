#pragma once

#include "engine/Application.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "engine/View.h"

class GameController;
namespace orbix {
class OXApplication;
}

// The entry into the game's own logic: the platform calls it when the app has launched, when it
// goes to the background and when it comes back (and, on the desktop, when it quits).
class AppDelegate : public engine::Application {
public:
    static constexpr float DESIGN_WIDTH = 960;
    static constexpr float DESIGN_HEIGHT = 640;

    // How a window frame holds the 960 x 640 design area: the policy, the visible area in design
    // points, and the offset of the design area inside it.
    struct ScreenFit {
        engine::ResolutionPolicy policy;
        engine::Size visibleSize;
        engine::Vec2 vectorMove;
    };
    static ScreenFit fitFrame(const engine::Size& frameSize);

    // The eight sprite sheets, loaded in this order at launch.
    static const char* const SPRITE_SHEETS[8];

    AppDelegate();
    ~AppDelegate() override;

    // Sets up the view, the resources, the model and the controller and shows the home scene.
    // False, with one log line naming the file, when a design table lacks what the game needs.
    bool applicationDidFinishLaunching() override;
    // Stops the frames and the sound and saves, so nothing played since the last autosave is lost.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Saves once more and ends the analytics session before the process ends.
    void applicationWillTerminate();
    // Whether the last save of some save file failed, so the player's progress is not all on disk.
    bool isLastSaveFailed() const;

    GameController* getGameController() const { return gameController_; }

    // Starts the game again inside the program on what the save folder holds now (after an import
    // or a restore): the screens, the controller and the model go and come up afresh, as at
    // launch, and the title screen shows. Runs between frames (GameRestart).
    void restartGame();

private:
    void saveProgress();

    engine::RefPtr<GameController> gameController_;
    orbix::OXApplication* application_ = nullptr;
    ScreenFit fit_{};
    bool launched_ = false;
};
