#pragma once

// The model with the packaged design tables and the test's own writable folder: the save files a
// test puts there beforehand are what the model finds at its next start.
#include <string>

#include "bridge/HostBridge.h"
#include "data/FileStore.h"
#include "engine/FileUtils.h"
#include "model/GameModel.h"
#include "sound/SoundModel.h"
#include "support/TestEnv.h"

namespace savetest {

class SavedModelTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"xhdpi", "sound"});
        RecordingHostBridge::install();
    }
    void TearDown() override {
        GameModel::destroyInstance();
        SoundModel::destroyInstance();
        HostBridge::destroyInstance();
        EngineTest::TearDown();
    }
    GameModel* restart() {
        GameModel::destroyInstance();
        return GameModel::getInstance();
    }
    void putRaw(const std::string& name, const std::string& bytes) {
        testenv::writeFile(writable_.file(name), bytes);
    }
    void putSave(const std::string& name, const std::string& plain) { putRaw(name, Utils::encrypt(plain)); }
    std::string raw(const std::string& name) { return testenv::readFile(writable_.file(name)); }
    std::string savedText(const std::string& name) { return Utils::decrypt(raw(name)); }
};

}  // namespace savetest
