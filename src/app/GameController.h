#pragma once

#include <functional>
#include <string>

#include "orbix/OXController.h"

class GameModel;
class SoundModel;
namespace engine {
class Director;
class Scene;
}  // namespace engine
namespace orbix {
class OXEvent;
}

// The game's only event handler: every request a screen posts comes here and is carried out on
// the model. Every button event first runs its branch and then clicks, because the two handlers
// are registered in that order.
class GameController : public orbix::OXController {
public:
    // Autoreleased; the caller keeps it for the whole run.
    static GameController* create();
    GameController();
    ~GameController() override;

    virtual engine::Director* getDirector() const { return director_; }
    bool init() { return true; }

    // Dispatch on the event id; an id without a branch does nothing. Arguments: an engine::Integer
    // (character id, achievement index or notification target) for 5, 6, 10 and 17; an
    // engine::Dictionary with "id" (engine::Integer) and "price" (BigNumber, handed over with one
    // reference) for 23 and 24; a pointer to an engine::Vec2 in design points for 25.
    void processEvent(orbix::OXEvent* event);
    // Queues the click of a button.
    void processButtonSoundEffect(orbix::OXEvent* event);

    // Makers of the two scenes; the screens plug them in. Without one, the branch still starts
    // its music but has no scene to show.
    using SceneMaker = std::function<engine::Scene*()>;
    static void setHomeSceneMaker(SceneMaker maker);
    static void setGameSceneMaker(SceneMaker maker);

private:
    void showHome();
    void startGame();
    void hitEffect(void* arg);
    void levelUpFinger();
    void upgradeFinger();
    void buyAtmBonus();
    void levelUpCharacter(int id);
    void upgradeCharacter(int id);
    void revealAchievement(int index);
    void clearNotification(int target);
    void skipWait(void* arg, bool finger);
    // Brings every save file up to this moment.
    void saveEverything();
    void exportSave();
    // Replaces the saved game by the text and starts the game again on it, or says why not.
    void importSave(const std::string* text);
    // Puts the snapshot of that name back and starts the game again on it, or says why not.
    void restoreSnapshot(const std::string* name);

    engine::Director* director_ = nullptr;
    GameModel* gameModel_ = nullptr;
    SoundModel* soundModel_ = nullptr;
};
