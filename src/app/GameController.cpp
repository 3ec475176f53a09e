#include "app/GameController.h"

#include <cstdio>
#include <string>

#include "app/GameRestart.h"
#include "bridge/Analytics.h"
#include "data/AbstractAchievement.h"
#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/FileStore.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "data/SaveBundle.h"
#include "data/SaveCodec.h"
#include "data/SaveReport.h"
#include "data/Settings.h"
#include "data/Snapshots.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Types.h"
#include "engine/Value.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "model/OfflineEarnings.h"
#include "numeric/BigNumber.h"
#include "orbix/OXDefaultEvent.h"
#include "orbix/OXEventHandler.h"
#include "orbix/OXEventNotifier.h"
#include "screens/KeysLayer.h"
#include "screens/RestoreLayer.h"
#include "screens/SaveNotice.h"
#include "screens/SettingsLayer.h"
#include "sound/SoundModel.h"
#include "text/Translations.h"

namespace {

// The maker lives in a function-local static, so it exists from the first call on, even if a
// setter runs while other globals are still being built.
GameController::SceneMaker& homeSceneMaker() {
    static GameController::SceneMaker maker;
    return maker;
}

GameController::SceneMaker& gameSceneMaker() {
    static GameController::SceneMaker maker;
    return maker;
}

// Gives null both for an event of another class and for one posted without an argument, so callers
// have a single case to handle.
void* argOf(orbix::OXEvent* event) {
    auto* withArg = dynamic_cast<orbix::OXDefaultEvent*>(event);
    return withArg ? withArg->getArg() : nullptr;
}

// The events that carry an id or an index carry it as an engine integer.
bool intArg(orbix::OXEvent* event, int& value) {
    // The cast is unchecked: whoever posts one of these events must box the number as an
    // engine::Integer. When the argument is missing, value stays as it was and the caller skips
    // the action.
    auto* boxed = static_cast<engine::Integer*>(argOf(event));
    if (!boxed) {
        engine::log("Event %d came without its number", event->getId());
        return false;
    }
    value = boxed->getValue();
    return true;
}

}  // namespace

GameController* GameController::create() {
    return engine::createObject<GameController>();
}

// AppDelegate creates the controller after the model is initialized and before it posts
// EVT_SHOW_HOME, so the handler is in place for that first event. The button sound is registered
// by event type, apart from processEvent, and so needs no case in the switch there.
GameController::GameController() {
    gameModel_ = GameModel::getInstance();
    director_ = engine::Director::getInstance();
    soundModel_ = SoundModel::getInstance();
    registerHandler(1, this, ox_event_selector(GameController::processEvent));
    registerHandlerByEventType(EVT_TYPE_BUTTON, 0, this,
                               ox_event_selector(GameController::processButtonSoundEffect));
}

GameController::~GameController() {
    // The notifier keeps plain pointers to its handlers' targets: take ours out, or the next
    // event would call into a freed controller.
    orbix::OXEventNotifier* notifier = getEventNotifier();
    engine::Array* handlers = notifier ? notifier->getEventHandlerList() : nullptr;
    // Runs from the back because removing entry i shifts only entries already visited. The test
    // comes before the decrement, so a count of 3 visits 2, 1 and 0 and the unsigned index never
    // wraps inside the body. There is no break after a match, as the constructor registers two
    // handlers.
    for (size_t i = handlers ? handlers->count() : 0; i-- > 0;) {
        auto* handler = handlers->getObjectAtIndex<orbix::OXEventHandler>(i);
        if (handler && handler->getHandlerObj() == this) handlers->removeObjectAtIndex(i);
    }
}

// Both makers are shared by the whole program rather than held by a controller, so they can be set
// before one exists.
void GameController::setHomeSceneMaker(SceneMaker maker) {
    homeSceneMaker() = std::move(maker);
}
void GameController::setGameSceneMaker(SceneMaker maker) {
    gameSceneMaker() = std::move(maker);
}

void GameController::processButtonSoundEffect(orbix::OXEvent*) {
    soundModel_->playEffect(SOUND_BUTTON, false, 0);
}

void GameController::processEvent(orbix::OXEvent* event) {
    if (!event) return;
    int number = 0;
    switch (event->getId()) {
        case EVT_SHOW_HOME:
            showHome();
            break;
        case EVT_START_GAME:
            startGame();
            break;
        case EVT_HIT_ATM:
            gameModel_->handTouching();
            break;
        case EVT_HIT_EFFECT:
            hitEffect(argOf(event));
            break;
        case EVT_OPEN_UPGRADE_BOARD:
            gameModel_->setGameState(GAME_STATE_UPGRADE_BOARD);
            break;
        case EVT_RESUME_PLAY:
            gameModel_->setGameState(GAME_STATE_PLAYING);
            break;
        case EVT_OPEN_PAUSE_MENU:
            gameModel_->setGameState(GAME_STATE_PAUSE_MENU);
            break;
        case EVT_OPEN_ACHIEVEMENT_BOARD:
            gameModel_->setGameState(GAME_STATE_ACHIEVEMENT_BOARD);
            break;
        case EVT_OPEN_STATISTICS_BOARD:
            gameModel_->setGameState(GAME_STATE_STATISTICS_BOARD);
            break;
        case EVT_OPEN_NUMBER_LEGEND:
            gameModel_->setGameState(GAME_STATE_NUMBER_LEGEND);
            break;
        case EVT_OPEN_OPTIONS:
            gameModel_->setGameState(GAME_STATE_OPTIONS);
            break;
        case EVT_OPEN_SETTINGS:
            gameModel_->setGameState(GAME_STATE_SETTINGS);
            break;
        case EVT_EXPORT_SAVE:
            exportSave();
            break;
        case EVT_IMPORT_SAVE:
            importSave(static_cast<const std::string*>(argOf(event)));
            break;
        case EVT_OPEN_RESTORE_BOARD:
            gameModel_->setGameState(GAME_STATE_RESTORE_BOARD);
            break;
        case EVT_RESTORE_SNAPSHOT:
            restoreSnapshot(static_cast<const std::string*>(argOf(event)));
            break;
        case EVT_OPEN_KEYS:
            gameModel_->setGameState(GAME_STATE_KEYS);
            break;
        case EVT_LANGUAGE_CHANGED:
            // Every board is made again in the new language; the settings board stays open.
            if (gameSceneMaker()) {
                if (engine::Scene* scene = gameSceneMaker()()) director_->replaceScene(scene);
                // The new scene is no return from time away: nothing is paid for it.
                OfflineEarnings::takeRequest();
            }
            break;
        case EVT_CHANGE_CHARACTER:
            gameModel_->fireChangeCharacter();
            break;
        case EVT_LEVEL_UP_FINGER:
            levelUpFinger();
            break;
        case EVT_UPGRADE_FINGER:
            upgradeFinger();
            break;
        case EVT_BUY_ATM_BONUS:
            buyAtmBonus();
            break;
        case EVT_LEVEL_UP_CHARACTER:
            if (intArg(event, number)) levelUpCharacter(number);
            break;
        case EVT_UPGRADE_CHARACTER:
            if (intArg(event, number)) upgradeCharacter(number);
            break;
        case EVT_REVEAL_ACHIEVEMENT:
            if (intArg(event, number)) revealAchievement(number);
            break;
        case EVT_CLEAR_NOTIFICATION:
            if (intArg(event, number)) clearNotification(number);
            break;
        case EVT_SKIP_FINGER_WAIT:
            skipWait(argOf(event), true);
            break;
        case EVT_SKIP_CHARACTER_WAIT:
            skipWait(argOf(event), false);
            break;
        default:
            break;
    }
}

// Uses runWithScene, while startGame swaps the running scene with replaceScene. If the maker is
// unset or returns null, no scene is changed but the music still starts.
void GameController::showHome() {
    if (homeSceneMaker()) {
        if (engine::Scene* scene = homeSceneMaker()()) director_->runWithScene(scene);
    }
    soundModel_->playBackgroundMusic(SOUND_HOME_MUSIC, true, 0, 0);
}

void GameController::startGame() {
    soundModel_->playBackgroundMusic(SOUND_GAME_MUSIC, true, 0, 0);
    if (gameSceneMaker()) {
        if (engine::Scene* scene = gameSceneMaker()()) director_->replaceScene(scene);
    }
}

void GameController::saveEverything() {
    gameModel_->saveGame();
    gameModel_->saveCounter();
    gameModel_->saveStatusAchievement();
    SettingsStore::save();
}

void GameController::exportSave() {
    // The text must hold the game as it stands, not as the last autosave left it.
    saveEverything();
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    std::string text;
    PlayerText error;
    if (!SaveBundle::exportFolder(folder, text, error)) {
        SaveReport::set(SaveNotice::shownText(error));
        return;
    }
    const std::string file = SaveBundle::EXPORT_FILE;
    // Where the player sees no save folder (the browser), the text is offered as a file instead.
    const SettingsLayer::Clipboard& clipboard = SettingsLayer::getClipboard();
    if (clipboard.download) {
        const bool offered = clipboard.download(text + "\n"), copied = clipboard.set(text);
        if (copied && offered)
            SaveReport::set(fill(tr("Copied to the clipboard and offered as {file}."), {{"file", file}}));
        else if (copied)
            SaveReport::set(tr("Copied to the clipboard."));
        else if (offered)
            SaveReport::set(
                fill(tr("Not copied to the clipboard, but offered as {file}."), {{"file", file}}));
        else
            SaveReport::set(
                tr("The save could not be exported: no clipboard, and no file could be offered."));
        return;
    }
    const bool filed = Utils::replaceFile(folder + file, text + "\n");
    const std::string why = filed ? std::string() : SaveNotice::reasonText(Utils::getLastWriteError());
    const bool copied = SettingsLayer::getClipboard().set(text);
    if (copied && filed) {
        SaveReport::set(
            fill(tr("Copied to the clipboard and written to {file} in the save folder."), {{"file", file}}));
    } else if (filed) {
        SaveReport::set(
            fill(tr("Written to {file} in the save folder (no clipboard here)."), {{"file", file}}));
    } else if (copied) {
        SaveReport::set(fill(tr("Copied to the clipboard (the file could not be written: {reason})."),
                             {{"reason", why}}));
    } else {
        SaveReport::set(
            fill(tr("The save could not be exported: no clipboard, and the file could not be written "
                    "({reason})."),
                 {{"reason", why}}));
    }
}

void GameController::importSave(const std::string* text) {
    if (!text) return;
    if (SaveCodec::isReadOnly()) {
        SaveReport::set(tr("This game plays read-only: nothing can be imported here."));
        return;
    }
    // The backup must hold the game as it stands, not as the last autosave left it.
    saveEverything();
    PlayerText error;
    bool backedUp = false;
    if (!SaveBundle::importText(*text, engine::FileUtils::getInstance()->getWritablePath(), error,
                                &backedUp)) {
        SaveReport::set(SaveNotice::shownText(error));
        return;
    }
    // From here on the running game would only write itself over the imported one.
    SaveCodec::holdSaves(true);
    SaveReport::set(backedUp
                        ? fill(tr("Imported; the previous game is kept in {file}. The game starts again on "
                                  "the imported save."),
                               {{"file", SaveBundle::BACKUP_FILE}})
                        : tr("Imported. The game starts again on the imported save."));
    GameRestart::request();
}

void GameController::restoreSnapshot(const std::string* name) {
    if (!name) return;
    if (SaveCodec::isReadOnly()) {
        SaveReport::set(tr("This game plays read-only: nothing can be restored here."));
        return;
    }
    // The snapshot of the game it replaces must hold the game as it stands.
    saveEverything();
    PlayerText error;
    if (!Snapshots::restore(engine::FileUtils::getInstance()->getWritablePath(), *name, error)) {
        SaveReport::set(SaveNotice::shownText(error));
        return;
    }
    SaveCodec::holdSaves(true);
    SaveReport::set(fill(tr("Restored {name}. The game starts again on it."), {{"name", *name}}));
    GameRestart::request();
}

void GameController::hitEffect(void* arg) {
    // The point lives only while the event is delivered, so it is copied.
    const auto* point = static_cast<const engine::Vec2*>(arg);
    if (point) gameModel_->effectAppear(*point);
}

namespace {

// A price can be paid when it is not greater than the money; a missing price never can.
bool affordable(const BigNumber* price, const BigNumber* money) {
    // An exact match is enough: a price of 100 against 100 compares as 0 and can be paid, while
    // 101 cannot.
    return price && money && price->compare(money) <= 0;
}

}  // namespace

// Raises the level by one and keeps the upgrade step; upgradeFinger does the reverse.
void GameController::levelUpFinger() {
    Finger* finger = gameModel_->getFinger();
    if (!affordable(finger->getCost(), gameModel_->getScore())) return;
    // Paid before upLevel, so the cost taken is the same one that was just checked, not one read
    // from the finger after its level has changed.
    gameModel_->subMoney(finger->getCost());
    finger->upLevel(gameModel_->getFingerInformation(), finger->getLevel() + 1, finger->getUpgradeLevel(),
                    gameModel_->getTotalCharactersLevel());
}

// Buys the step after the current one: at upgrade level 0 it reads entry 1 of the table. The
// launch check has made sure that the list exists and holds at least two entries.
void GameController::upgradeFinger() {
    Finger* finger = gameModel_->getFinger();
    FingerInformation* table = gameModel_->getFingerInformation();
    auto* next =
        table->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(size_t(finger->getUpgradeLevel() + 1));
    // No entry after the current one means that every upgrade has been bought.
    if (!next) return;
    // Reaching the required level exactly is enough: with 10 required, level 10 passes and level 9
    // does not.
    if (finger->getLevel() < next->getRequiredLevel()) return;
    if (!affordable(next->getPrice(), gameModel_->getScore())) return;
    gameModel_->subMoney(next->getPrice());
    finger->upLevel(table, finger->getLevel(), finger->getUpgradeLevel() + 1,
                    gameModel_->getTotalCharactersLevel());
    // The wait comes from the step just bought and counts towards the one after it.
    finger->setTimeToNextUpgrade(next->getTimeWaiting());
}

// Follows the same steps as upgradeFinger, but a bonus has no required level and starts no wait.
void GameController::buyAtmBonus() {
    Atm* atm = gameModel_->getAtm();
    engine::Array* bonuses = gameModel_->getAtmInformation()->getBonusInfo();
    auto* bonus = bonuses->getObjectAtIndex<AtmBonus>(size_t(atm->getBonusLevel() + 1));
    if (!bonus || !affordable(bonus->getPrice(), gameModel_->getScore())) return;
    gameModel_->subMoney(bonus->getPrice());
    atm->setBonusLevel(atm->getBonusLevel() + 1);
    // Fired after the new bonus level is stored, so whoever reacts to it can read the new level
    // from the model.
    gameModel_->fireUpgradeAtmFace();
}

// Also serves as hiring: a character at level 0 who reaches level 1 has just joined. An id without
// a character or a record is ignored, and nothing is paid.
void GameController::levelUpCharacter(int id) {
    Character* character = gameModel_->getCharacter(id);
    EntityCharacter* record = gameModel_->getEntityCharacter(id);
    if (!character || !record) return;
    // The entry for the step the character is on now, needed only for the wait after hiring.
    // Levelling up does not change the step, so it can be looked up before the payment.
    auto* current =
        record->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(size_t(character->getUpgradeLevel()));
    if (!affordable(character->getCost(), gameModel_->getScore())) return;
    gameModel_->subMoney(character->getCost());
    character->upLevel(record, character->getNextLevel(), character->getUpgradeLevel());
    // The finger's damage grows with the staff's total level.
    Finger* finger = gameModel_->getFinger();
    // The finger's own level and step are passed back unchanged; only the staff total is new. This
    // must come after the character's upLevel, or the total would miss the level just bought.
    finger->upLevel(gameModel_->getFingerInformation(), finger->getLevel(), finger->getUpgradeLevel(),
                    gameModel_->getTotalCharactersLevel());
    // From level 2 on the method ends here, so further levels neither restart the wait nor log the
    // hiring again.
    if (character->getLevel() != 1) return;
    // Just hired: the wait for the first upgrade starts now.
    if (current) character->setTimeToNextUpgrade(current->getTimeWaiting());
    // Only hiring the designer is logged, with the play time as text: 12.5 is sent as "12.500000".
    if (const StaffMember* member = staffMember(id); member && member->role == StaffRole::DESIGNER) {
        char time[64];
        std::snprintf(time, sizeof time, "%lf", gameModel_->getCounter()->getTimePlay());
        Analytics::getInstance()->logEvent(Analytics::EVENT_GAME_DEV, {{"Time", time}});
    }
}

// Works like upgradeFinger on the character's own list of steps. The level stays the same, so the
// finger, which follows the staff's total level, needs no refresh here as it does in
// levelUpCharacter.
void GameController::upgradeCharacter(int id) {
    Character* character = gameModel_->getCharacter(id);
    EntityCharacter* record = gameModel_->getEntityCharacter(id);
    if (!character || !record) return;
    auto* next = record->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(
        size_t(character->getUpgradeLevel() + 1));
    if (!next) return;
    if (character->getLevel() < next->getRequiredLevel()) return;
    if (!affordable(next->getPrice(), gameModel_->getScore())) return;
    gameModel_->subMoney(next->getPrice());
    character->upLevel(record, character->getLevel(), character->getUpgradeLevel() + 1);
    character->setTimeToNextUpgrade(next->getTimeWaiting());
}

void GameController::revealAchievement(int index) {
    auto* achievement =
        index >= 0 ? gameModel_->getAchievements()->getObjectAtIndex<AbstractAchievement>(size_t(index))
                   : nullptr;
    BigNumber* price = GameModel::getRevealPrice();
    // Only a locked achievement can be revealed: paying for one already revealed or unlocked
    // would take the money and set an unlocked one back.
    if (achievement && achievement->getStatus() == 0 && affordable(price, gameModel_->getScore())) {
        achievement->setStatus(1);
        gameModel_->subMoney(price);
    }
    gameModel_->saveStatusAchievement();
}

// The machine and finger ids are compared first, so they must differ from every character id. An
// unknown target clears no flag, yet the removal is still announced.
void GameController::clearNotification(int target) {
    if (target == ATM_ID) {
        gameModel_->getAtm()->setHasNotiBonus(false);
    } else if (target == FINGER_ID) {
        gameModel_->getFinger()->setHasNoti(false);
    } else if (Character* character = gameModel_->getCharacter(target)) {
        character->setHasNoti(false);
    }
    gameModel_->fireRemoveNotification(target);
}

// Expects a dictionary with a BigNumber under "price" and, for a character, an Integer under "id".
// Once the price has been read, each path must reach the release at the end: an early return added
// in between would leak the poster's reference, and using the price after the release could touch
// a freed object.
void GameController::skipWait(void* arg, bool finger) {
    auto* params = static_cast<engine::Dictionary*>(arg);
    if (!params) return;
    BigNumber* price = params->getObjectForKey<BigNumber>("price");
    Character* character = nullptr;
    if (!finger) {
        auto* id = params->getObjectForKey<engine::Integer>("id");
        character = id ? gameModel_->getCharacter(id->getValue()) : nullptr;
    }
    // A missing price counts as not affordable, and an unknown character leaves the pointer null,
    // so in both cases nothing is paid and the wait goes on.
    if ((finger || character) && affordable(price, gameModel_->getScore())) {
        gameModel_->subMoney(price);
        if (finger) {
            gameModel_->getFinger()->setTimeToNextUpgrade(0);
        } else {
            character->setTimeToNextUpgrade(0);
        }
    }
    // The poster handed the price over with one reference of its own, given up here whether
    // it was paid or not.
    if (price) price->release();
}
