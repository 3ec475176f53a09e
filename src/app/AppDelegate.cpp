#include "app/AppDelegate.h"

#include "app/DesignCheck.h"
#include "app/GameController.h"
#include "app/GameRestart.h"
#include "app/KeyboardControl.h"
#include "app/LanguageChoice.h"
#include "app/SpeechControl.h"
#include "app/Version.h"
#include "bridge/Analytics.h"
#include "data/SaveCodec.h"
#include "data/Settings.h"
#include "data/Snapshots.h"
#include "engine/Array.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyFocus.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextLayout.h"
#include "model/Counter.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "model/OfflineEarnings.h"
#include "orbix/OXApplication.h"
#include "orbix/OXDefaultEvent.h"
#include "orbix/OXEventNotifier.h"
#include "sound/SoundModel.h"
#include "text/FontFallback.h"

const char* const AppDelegate::SPRITE_SHEETS[8] = {
    "texture/game.plist", "texture/characters.plist",  "texture/characters1.plist",
    "texture/gui.plist",  "texture/popup.plist",       "texture/avatar.plist",
    "texture/atm.plist",  "texture/achievement.plist",
};

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    if (launched_) {
        GameRestart::setHandler(nullptr);
        SpeechControl::uninstall();
    }
}

AppDelegate::ScreenFit AppDelegate::fitFrame(const engine::Size& frameSize) {
    // A view that has no frame yet is taken as the design shape.
    const engine::Size frame =
        frameSize.width > 0 && frameSize.height > 0 ? frameSize : engine::Size(DESIGN_WIDTH, DESIGN_HEIGHT);
    const float ratio = frame.height / frame.width;
    ScreenFit fit;
    if (ratio > DESIGN_HEIGHT / DESIGN_WIDTH) {
        fit.policy = engine::ResolutionPolicy::FIXED_WIDTH;
        fit.visibleSize = engine::Size(DESIGN_WIDTH, DESIGN_WIDTH * ratio);
    } else {
        fit.policy = engine::ResolutionPolicy::FIXED_HEIGHT;
        fit.visibleSize = engine::Size(DESIGN_HEIGHT / ratio, DESIGN_HEIGHT);
    }
    const engine::Size spare = (fit.visibleSize - engine::Size(DESIGN_WIDTH, DESIGN_HEIGHT)) * 0.5f;
    fit.vectorMove = engine::Vec2(spare.width, spare.height);
    return fit;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getView()) director->setView(engine::View::create("My Game"));
    engine::View* view = director->getView();

    engine::FileUtils::getInstance()->setSearchPaths({"xhdpi", "sound"});
    LanguageChoice::applyAtStart();
    engine::setGlyphFallback(glyphFallbackFont);

    const ScreenFit fit = fitFrame(view->getFrameSize());
    view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, fit.policy);

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : SPRITE_SHEETS) frames->addSpriteFramesWithFile(sheet);

    // Before the model reads (and its first save changes) a game another version left.
    if (std::string error;
        !SaveCodec::isReadOnly() &&
        !Snapshots::noteVersion(engine::FileUtils::getInstance()->getWritablePath(), gameVersion(), error))
        engine::log("Backups: no snapshot before this new version: %s", error.c_str());
    GameModel* model = GameModel::getInstance();
    const std::string problem = findDesignTableProblem(model);
    if (!problem.empty()) {
        engine::log("%s", problem.c_str());
        return false;
    }
    model->setDisplayResolutionSize(fit.visibleSize);
    model->initialize();
    model->setVectorMove(fit.vectorMove);
    fit_ = fit;

    gameController_ = GameController::create();
    application_ = orbix::OXApplication::getInstance();
    KeyboardControl::install();
    SpeechControl::install();
    GameRestart::setHandler([this] { restartGame(); });
    launched_ = true;
    // One session per launch, from here; the game scene's start then finds it open.
    Analytics::getInstance()->startSession();

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    application_->getSharedEventNotifier()->notifyEvent(
        orbix::OXDefaultEvent::create(EVT_SHOW_HOME, EVT_TYPE_SYSTEM, nullptr, 0, nullptr));
    return true;
}

void AppDelegate::restartGame() {
    if (!launched_) return;
    engine::Director* director = engine::Director::getInstance();
    // The old screens go first: they hold the old model and listen to it.
    director->endScene();
    engine::KeyFocus::destroyInstance();
    // Events still waiting were posted by the old screens for the old game.
    if (engine::Array* waiting = application_->getSharedEventNotifier()->getEventList())
        waiting->removeAllObjects();
    gameController_ = nullptr;
    GameModel::destroyInstance();
    SoundModel::destroyInstance();
    SettingsStore::forget();
    // The old game can no longer write over the new one: it is gone.
    SaveCodec::holdSaves(false);

    // As at launch, on the same view: the model reads the save folder afresh.
    GameModel* model = GameModel::getInstance();
    model->setDisplayResolutionSize(fit_.visibleSize);
    model->initialize();
    model->setVectorMove(fit_.vectorMove);
    gameController_ = GameController::create();
    engine::log("The game started again on the save in %s",
                engine::FileUtils::getInstance()->getWritablePath().c_str());
    application_->getSharedEventNotifier()->notifyEvent(
        orbix::OXDefaultEvent::create(EVT_SHOW_HOME, EVT_TYPE_SYSTEM, nullptr, 0, nullptr));
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // Straight to the player, not through the sound queue: the queue stops with the frames.
    engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    // A window may be hidden and shown again once before its first frame while the system sets it
    // up: that is no trip to the background, and must not split the launch's session in two.
    if (engine::Director::getInstance()->getTotalFrames() > 0) Analytics::getInstance()->endSession();
    // The app may never come back from the background.
    saveProgress();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    if (engine::Director::getInstance()->getTotalFrames() > 0) Analytics::getInstance()->startSession();
    OfflineEarnings::requestCheck();
}

void AppDelegate::applicationWillTerminate() {
    saveProgress();
    Analytics::getInstance()->endSession();
}

bool AppDelegate::isLastSaveFailed() const {
    return launched_ && !GameModel::getInstance()->getSaveProblem().empty();
}

void AppDelegate::saveProgress() {
    if (!launched_) return;
    GameModel* model = GameModel::getInstance();
    // Nothing changes before the game scene's first frame; saving then would only turn a first
    // start on the home screen into a "saved game".
    if (model->getCounter()->getTimeSession() <= 0) return;
    model->saveGame();
    model->saveCounter();
    model->saveStatusAchievement();
}
