/*
 * Checks how the sound model turns queued commands into audio player calls, using a player that
 * records each call as a line of text. A test queues commands, advances the model with step(), and
 * compares the lines from that one update with those built by music() and effect(). Commands wait
 * in the queue for an update, while volume changes reach the player at once. Effect handles count
 * up from 1 in each test, so an expected handle depends on the effects played before it. The model
 * is a single shared instance, so it is created after the player is installed and destroyed after
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "sound/SoundModel.h"
#include "support/TestEnv.h"

using Calls = std::vector<std::string>;

namespace {

// A resource root holding the sound files the game asks for (empty files are enough: the recording
// player never opens them), a recording player, and a fresh sound model.
class SoundModelTest : public testenv::EngineTest {
protected:
    // The order counts: the sound files and search paths are set up and the recording player is
    // installed before the model is first asked for.
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(resources_.file("sound"));
        for (int id : {1, 2, 10, 11, 12, 13, 14}) testenv::writeFile(resources_.file(fileName(id)), "");
        // Ids 100 to 159 serve the test that fills the looping map. Ids 98 and 99 get no file,
        // which the test for missing sounds relies on.
        for (int id = 100; id < 160; ++id) testenv::writeFile(resources_.file(fileName(id)), "");
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(resources_.path());
        files->setSearchPaths({"xhdpi", "sound"});
        auto player = std::make_unique<engine::RecordingAudioPlayer>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty. It
        // does not own the player.
        audio_ = player.get();
        engine::AudioPlayer::setInstance(std::move(player));
        sound_ = SoundModel::getInstance();
    }
    // Destroying the model drops its queue, looping effects and current music, so the next test's
    // getInstance() begins afresh.
    void TearDown() override {
        SoundModel::destroyInstance();
        EngineTest::TearDown();
    }

    static std::string fileName(int id) { return "sound/sound-" + std::to_string(id) + ".mp3"; }
    std::string path(int id) const { return resources_.file(fileName(id)); }
    std::string music(int id, bool loop = true) const {
        return "playBackgroundMusic " + path(id) + (loop ? " loop" : " once");
    }
    // The handle is the number the player gives to this one playing of the sound; later pause,
    // resume and stop lines show it in place of the id.
    std::string effect(int id, unsigned handle, bool loop = false) const {
        return "playEffect " + path(id) + (loop ? " loop" : " once") + " 1 0 1 -> " + std::to_string(handle);
    }
    // Runs one update and returns the player calls it made.
    Calls step(float dt) {
        // Cleared first, so calls from earlier updates or from volume changes do not appear in the
        // result.
        audio_->clearCalls();
        sound_->update(dt);
        return audio_->calls();
    }

    testenv::TempDir resources_;
    engine::RecordingAudioPlayer* audio_ = nullptr;
    SoundModel* sound_ = nullptr;
};

TEST_F(SoundModelTest, CommandsWaitForTheNextUpdateAndRunInQueueOrder) {
    sound_->playEffect(SOUND_HIT_ATM);
    sound_->playEffect(SOUND_COIN_APPEAR);
    EXPECT_TRUE(audio_->calls().empty());
    // The first command queued gets handle 1 although its sound id, 12, is the higher one: the
    // queue order decides.
    EXPECT_EQ(step(1 / 60.f), (Calls{effect(12, 1), effect(10, 2)}));
    EXPECT_EQ(sound_->getQueueLength(), 0u);
    // A second update makes no calls, so a command is gone from the queue once it has run.
    EXPECT_TRUE(step(1 / 60.f).empty());
}

TEST_F(SoundModelTest, TimeoutCountsDownFrameTimeWithoutHoldingUpLaterCommands) {
    sound_->playEffect(SOUND_BUTTON, false, 0.5f);
    sound_->playEffect(SOUND_HIT_ATM);
    // After this step the button still has 0.25 s to wait, so the hit queued behind it plays first
    // and takes handle 1. The next step uses up the wait, and the button gets handle 2.
    EXPECT_EQ(step(0.25f), (Calls{effect(12, 1)}));
    EXPECT_EQ(step(0.25f), (Calls{effect(13, 2)}));

    sound_->playEffect(SOUND_BUTTON, false, 0.5f);
    EXPECT_TRUE(step(0.2f).empty());
    EXPECT_TRUE(step(0.2f).empty());
    // Overshooting the timeout plays it at once.
    EXPECT_EQ(step(0.2f), (Calls{effect(13, 3)}));
}

TEST_F(SoundModelTest, ATimeoutEndsOnTheFrameThatUsesItUpWhateverTheFrameLength) {
    // Summing frames of these lengths in floats leaves a crumb of the half second over; the
    // command must still play on the frame that completes the half second, not one frame later.
    for (int framesPerSecond : {10, 20, 30, 50, 60}) {
        SCOPED_TRACE(framesPerSecond);
        const float dt = 1.0f / static_cast<float>(framesPerSecond);
        // The frame rates are all even, so half a second is a whole number of frames: 5 at 10 per
        // second, 30 at 60.
        const int due = framesPerSecond / 2;
        sound_->playEffect(SOUND_BUTTON, false, 0.5f);
        for (int frame = 1; frame < due; ++frame) ASSERT_TRUE(step(dt).empty()) << "frame " << frame;
        // Just the number of calls is compared, because the handle grows with each frame rate
        // tried.
        EXPECT_EQ(step(dt).size(), 1u);
        EXPECT_EQ(sound_->getQueueLength(), 0u);
        sound_->update(dt);
    }
}

TEST_F(SoundModelTest, TheCurrentMusicIsNotRestarted) {
    sound_->playBackgroundMusic(SOUND_HOME_MUSIC);
    sound_->playBackgroundMusic(SOUND_HOME_MUSIC);
    // The second request for the same music is dropped even though both ran in one update.
    EXPECT_EQ(step(0.1f), (Calls{music(2)}));
    sound_->playBackgroundMusic(SOUND_HOME_MUSIC);
    EXPECT_TRUE(step(0.1f).empty());
    EXPECT_EQ(sound_->getCurrentMusicId(), SOUND_HOME_MUSIC);

    sound_->playBackgroundMusic(SOUND_GAME_MUSIC, false);
    // Another music replaces the current one with a single play call and no stop call before it.
    EXPECT_EQ(step(0.1f), (Calls{music(1, false)}));

    // Once stopped, the same music may start again.
    sound_->stopBackgroundMusic();
    sound_->playBackgroundMusic(SOUND_GAME_MUSIC);
    EXPECT_EQ(step(0.1f), (Calls{"stopBackgroundMusic release", music(1)}));
    sound_->stopAllSounds();
    sound_->playBackgroundMusic(SOUND_GAME_MUSIC);
    // Stopping all sounds reaches the player as two calls, and its music stop says "keep" where
    // stopBackgroundMusic says "release".
    EXPECT_EQ(step(0.1f), (Calls{"stopBackgroundMusic keep", "stopAllEffects", music(1)}));
}

TEST_F(SoundModelTest, ALoopingEffectPlaysOnceAndIsStoppedPausedAndResumedByItsId) {
    sound_->playEffect(SOUND_NOTIFICATION, true);
    sound_->playEffect(SOUND_NOTIFICATION, true);
    // One call for two requests: an id that is already looping is not started again.
    EXPECT_EQ(step(0.1f), (Calls{effect(14, 1, true)}));
    EXPECT_TRUE(sound_->isEffectLooping(SOUND_NOTIFICATION));

    sound_->pauseEffect(SOUND_NOTIFICATION);
    sound_->resumeEffect(SOUND_NOTIFICATION);
    sound_->stopEffect(SOUND_NOTIFICATION);
    sound_->stopEffect(SOUND_NOTIFICATION);
    // The three commands find the loop through its handle, 1. The second stop makes no call
    // because the first one has already forgotten the id.
    EXPECT_EQ(step(0.1f), (Calls{"pauseEffect 1", "resumeEffect 1", "stopEffect 1"}));
    EXPECT_FALSE(sound_->isEffectLooping(SOUND_NOTIFICATION));

    // Its id is free again.
    sound_->playEffect(SOUND_NOTIFICATION, true);
    EXPECT_EQ(step(0.1f), (Calls{effect(14, 2, true)}));
}

// One-shot effects are not recorded under their id, so the same sound may overlap itself, and
// pause, resume and stop by id find nothing to act on.
TEST_F(SoundModelTest, OneShotEffectsRepeatAndCannotBeAddressedById) {
    sound_->playEffect(SOUND_BUTTON);
    sound_->playEffect(SOUND_BUTTON);
    sound_->pauseEffect(SOUND_BUTTON);
    sound_->resumeEffect(SOUND_BUTTON);
    sound_->stopEffect(SOUND_BUTTON);
    EXPECT_EQ(step(0.1f), (Calls{effect(13, 1), effect(13, 2)}));
}

TEST_F(SoundModelTest, StoppingAllEffectsOrAllSoundsForgetsTheLoopingEffects) {
    const std::function<void(SoundModel*)> stops[] = {[](SoundModel* s) { s->stopAllEffects(); },
                                                      [](SoundModel* s) { s->stopAllSounds(); }};
    for (const auto& stop : stops) {
        sound_->playEffect(SOUND_ACHIEVEMENT, true);
        // The loop is recorded when its play command runs, so an update is needed before the check
        // and the stop.
        step(0.1f);
        ASSERT_TRUE(sound_->isEffectLooping(SOUND_ACHIEVEMENT));
        stop(sound_);
        step(0.1f);
        EXPECT_EQ(sound_->getLoopingEffectCount(), 0);
        // If the stop had left the old handle behind, this would send the player a stopEffect
        // call.
        sound_->stopEffect(SOUND_ACHIEVEMENT);
        EXPECT_TRUE(step(0.1f).empty());
    }
}

// `queue` puts the command in, and `calls` lists exactly what the next update must send to the
// player. An empty list means that the command is used up without a call.
struct DispatchCase {
    const char* name;
    std::function<void(SoundModel*)> queue;
    Calls calls;
};

// No case starts a sound first: stop, pause and resume are passed on to the player even when
// nothing is playing.
TEST_F(SoundModelTest, EachCommandReachesThePlayerByCommandAndSoundType) {
    const DispatchCase cases[] = {
        {"stop music", [](SoundModel* s) { s->stopBackgroundMusic(); }, {"stopBackgroundMusic release"}},
        {"stop all effects", [](SoundModel* s) { s->stopAllEffects(); }, {"stopAllEffects"}},
        {"stop all",
         [](SoundModel* s) { s->stopAllSounds(); },
         {"stopBackgroundMusic keep", "stopAllEffects"}},
        {"pause music", [](SoundModel* s) { s->pauseBackgroundMusic(); }, {"pauseBackgroundMusic"}},
        {"pause all effects", [](SoundModel* s) { s->pauseAllEffects(); }, {"pauseAllEffects"}},
        {"pause all",
         [](SoundModel* s) { s->pauseAllSounds(); },
         {"pauseBackgroundMusic", "pauseAllEffects"}},
        {"resume music", [](SoundModel* s) { s->resumeBackgroundMusic(); }, {"resumeBackgroundMusic"}},
        {"resume all effects", [](SoundModel* s) { s->resumeAllEffects(); }, {"resumeAllEffects"}},
        {"resume all",
         [](SoundModel* s) { s->resumeAllSounds(); },
         {"resumeBackgroundMusic", "resumeAllEffects"}},
        {"unknown sound type",
         [](SoundModel* s) { s->addCmd(SOUND_BUTTON, 5, SOUND_CMD_PLAY, false, 0); },
         {}},
        {"unknown command",
         [](SoundModel* s) { s->addCmd(SOUND_BUTTON, SOUND_TYPE_EFFECT, 0, false, 0); },
         {}},
        {"effect ops on all sounds",
         [](SoundModel* s) { s->addCmd(SOUND_BUTTON, SOUND_TYPE_ALL, SOUND_CMD_PLAY, false, 0); },
         {}},
    };
    for (const DispatchCase& c : cases) {
        c.queue(sound_);
        EXPECT_EQ(step(0.1f), c.calls) << c.name;
        // Unknown commands must leave the queue too; the cases share one model, and a leftover
        // would run into the next case.
        EXPECT_EQ(sound_->getQueueLength(), 0u) << c.name;
    }
}

TEST_F(SoundModelTest, FadedStopLowersTheMusicOverItsTimeStopsItAndBringsTheVolumeBack) {
    // Frames of 1/8 s keep the arithmetic exact.
    const float dt = 0.125f;
    sound_->playBackgroundMusic(SOUND_GAME_MUSIC);
    step(dt);
    // The second round shows that a finished fade leaves nothing behind for the next one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sound_->stopBackgroundMusic(2, true);
        // Effects queued behind the fade are not held up by it.
        sound_->playEffect(SOUND_BUTTON);
        // The two calls are the first volume step and the button effect.
        EXPECT_EQ(step(dt).size(), 2u);
        EXPECT_TRUE(sound_->isFading());
        // 1/16 lower every frame: 15 frames above zero, the 16th reaches it and stops the music.
        for (int frame = 2; frame <= 15; ++frame) step(dt);
        const std::vector<float> history = audio_->musicVolumeHistory();
        // A round adds 15 volumes going down and 5 coming back up. At this point the first round
        // has 15 and the second 15 + 5 + 15 = 35.
        ASSERT_EQ(history.size(), 15u * (round + 1) + 5u * round);
        // The last 15 entries run from 15/16 down to 1/16.
        for (int k = 0; k < 15; ++k) EXPECT_EQ(history[history.size() - 15 + k], 1 - (k + 1) / 16.0f) << k;
        EXPECT_TRUE(audio_->isBackgroundMusicPlaying());

        const Calls stopFrame = step(dt);
        // The second call is the first step back up, to 0.125; no volume of 0 is sent before the
        // stop.
        ASSERT_EQ(stopFrame.size(), 2u);
        EXPECT_EQ(stopFrame[0], "stopBackgroundMusic release");
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
        EXPECT_EQ(sound_->getCurrentMusicId(), -1);

        // Then back up in steps that grow with the elapsed time, capped at the old level.
        std::vector<float> fadeIn{audio_->getBackgroundMusicVolume()};
        // The rise starts from 1/16, and its steps are 1/16, 2/16, 3/16, 4/16 and 5/16, which end
        // exactly at 1. The limit of 50 ends the loop if the fade never finishes.
        while (sound_->isFading() && fadeIn.size() < 50) {
            step(dt);
            fadeIn.push_back(audio_->getBackgroundMusicVolume());
        }
        EXPECT_EQ(fadeIn, (std::vector<float>{0.125f, 0.25f, 0.4375f, 0.6875f, 1.0f}));
        // Starts the music again, so the second round begins from the same state as the first.
        sound_->playBackgroundMusic(SOUND_GAME_MUSIC);
        step(dt);
    }
}

TEST_F(SoundModelTest, UnfadedStopWaitsItsTimeAndLeavesTheVolumeAlone) {
    sound_->playBackgroundMusic(SOUND_GAME_MUSIC);
    sound_->stopBackgroundMusic(2, false);
    // The stop's wait is already counting in the update that starts the music: four steps of 0.5 s
    // make up the 2 s, and the stop comes on the fourth.
    EXPECT_EQ(step(0.5f), (Calls{music(1)}));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(step(0.5f).empty());
    EXPECT_EQ(step(0.5f), (Calls{"stopBackgroundMusic release"}));
    EXPECT_TRUE(audio_->musicVolumeHistory().empty());
    EXPECT_FALSE(sound_->isFading());
}

TEST_F(SoundModelTest, AFullLoopingMapStillPlaysTheNewLoopButCannotStopIt) {
    for (int id = 100; id < 100 + SOUND_LOOPING_EFFECTS_CAPACITY; ++id) sound_->playEffect(id, true);
    // The count changes when the queued commands run, not when they are queued.
    step(0.1f);
    ASSERT_EQ(sound_->getLoopingEffectCount(), SOUND_LOOPING_EFFECTS_CAPACITY);

    engine::LogCapture log;
    sound_->playEffect(150, true);
    // Ids 100 to 149 took handles 1 to 50, so this one gets 51. The sound plays, but one line is
    // logged and the id is not recorded.
    EXPECT_EQ(step(0.1f), (Calls{effect(150, 51, true)}));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(sound_->isEffectLooping(150));
    EXPECT_EQ(sound_->getLoopingEffectCount(), SOUND_LOOPING_EFFECTS_CAPACITY);
    sound_->stopEffect(150);
    EXPECT_TRUE(step(0.1f).empty());

    // The recorded ones are intact, and freeing a place makes room again.
    sound_->stopEffect(149);
    sound_->stopEffect(100);
    // Handles follow the order of starting, so id 149 is handle 50 and id 100 is handle 1.
    EXPECT_EQ(step(0.1f), (Calls{"stopEffect 50", "stopEffect 1"}));
    sound_->playEffect(151, true);
    step(0.1f);
    EXPECT_TRUE(sound_->isEffectLooping(151));
    // Still the one line from before: id 151 found a free place and was recorded without a
    // complaint.
    EXPECT_EQ(log.lines().size(), 1u);
    // The unrecorded loop still plays; "stop all" is what reaches it.
    sound_->stopAllEffects();
    EXPECT_EQ(step(0.1f), (Calls{"stopAllEffects"}));
}

TEST_F(SoundModelTest, VolumesAreReadAndSetAtOnce) {
    sound_->setEffectsVolume(0.25f);
    sound_->setBackgroundMusicVolume(0.75f);
    EXPECT_EQ(sound_->getEffectsVolume(), 0.25f);
    EXPECT_EQ(sound_->getBackgroundMusicVolume(), 0.75f);
    // No update has run, yet both calls are there, so volumes bypass the queue.
    EXPECT_EQ(audio_->calls(), (Calls{"setEffectsVolume 0.25", "setBackgroundMusicVolume 0.75"}));
    EXPECT_EQ(sound_->getQueueLength(), 0u);
}

TEST_F(SoundModelTest, SoundIdsNameFilesFoundThroughTheSearchPaths) {
    EXPECT_EQ(SoundModel::getSoundFilePath(12), "sound/sound-12.mp3");
    EXPECT_EQ(SoundModel::getSoundFilePath(1), "sound/sound-1.mp3");

    engine::LogCapture log;
    sound_->playEffect(99);
    sound_->playBackgroundMusic(98);
    // A sound whose file is not found never reaches the player; it leaves one log line with the
    // file's name.
    EXPECT_TRUE(step(0.1f).empty());
    EXPECT_EQ(log.count("sound/sound-99.mp3"), 1u);
    EXPECT_EQ(log.count("sound/sound-98.mp3"), 1u);
    // Music that could not be found does not become the current one, which stays at -1.
    EXPECT_EQ(sound_->getCurrentMusicId(), -1);
}

}  // namespace
