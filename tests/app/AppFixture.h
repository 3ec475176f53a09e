#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/GameController.h"
#include "bridge/Analytics.h"
#include "bridge/HostBridge.h"
#include "data/FileStore.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "orbix/OXApplication.h"
#include "sound/SoundModel.h"
#include "support/Numbers.h"
#include "support/TestEnv.h"

namespace apptest {

using testenv::num;
using testenv::text;

// The packaged resources, a recording audio player, and every singleton the start-up touches
// torn down afterwards, the controller first (it is a handler of the shared notifier).
class AppTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto player = std::make_unique<engine::RecordingAudioPlayer>();
        audio_ = player.get();
        engine::AudioPlayer::setInstance(std::move(player));
        // The packaged pictures, tables and catalogues, beside sound files of our own so the player hears
        // every effect whether or not the packaged sounds are built.
        std::filesystem::create_symlink(testenv::resourceDir() + "/xhdpi", resources_.file("xhdpi"));
        std::filesystem::create_symlink(testenv::resourceDir() + "/i18n", resources_.file("i18n"));
        std::filesystem::create_directory(resources_.file("sound"));
        for (int id : {1, 2, 10, 11, 12, 13, 14}) {
            testenv::writeFile(resources_.file(SoundModel::getSoundFilePath(id)), "sound");
        }
        engine::FileUtils::getInstance()->setResourceRoot(resources_.path());
        engine::FileUtils::getInstance()->setSearchPaths({"xhdpi", "sound"});
        analytics_ = RecordingAnalytics::install();
        host_ = RecordingHostBridge::install();
    }
    void TearDown() override {
        delete pool_;
        pool_ = nullptr;
        GameController::setHomeSceneMaker(nullptr);
        GameController::setGameSceneMaker(nullptr);
        releaseApp();
        GameModel::destroyInstance();
        SoundModel::destroyInstance();
        orbix::OXApplication::destroyInstance();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        Analytics::destroyInstance();
        HostBridge::destroyInstance();
        EngineTest::TearDown();
    }
    // Suites that keep a controller or a delegate let go of it here.
    virtual void releaseApp() {}

    // What the sound queue has sent to the player since the last call.
    std::vector<std::string> soundsPlayed() {
        audio_->clearCalls();
        SoundModel::getInstance()->update(0);
        return audio_->calls();
    }
    std::string savedText(const char* name) {
        return Utils::decrypt(testenv::readFile(writable_.file(name)));
    }

    testenv::TempDir resources_;
    engine::RecordingAudioPlayer* audio_ = nullptr;
    RecordingAnalytics* analytics_ = nullptr;
    RecordingHostBridge* host_ = nullptr;
};

}  // namespace apptest
