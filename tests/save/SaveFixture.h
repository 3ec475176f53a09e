#pragma once

// The model with the packaged design tables and the test's own writable folder: the save files a
// test puts there beforehand are what the model finds at its next start.
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/HostBridge.h"
#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "engine/FileUtils.h"
#include "model/GameModel.h"
#include "sound/SoundModel.h"
#include "support/TestEnv.h"

namespace savetest {

// A hand-written user.dat with every key the game writes: the keys given, the rest (and the rest
// of each character's) at the values of a new game.
inline std::string completeUser(const std::string& partial) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(SaveCodec::buildUserText(SavedGame()));
    SavedGame oneCharacter;
    oneCharacter.characters.resize(1);
    const nlohmann::ordered_json character =
        nlohmann::ordered_json::parse(SaveCodec::buildUserText(oneCharacter))["characters"][0];
    const nlohmann::ordered_json given = nlohmann::ordered_json::parse(partial);
    for (auto& [key, value] : given.items()) json[key] = value;
    for (auto& entry : json["characters"]) {
        nlohmann::ordered_json full = character;
        for (auto& [key, value] : entry.items()) full[key] = value;
        entry = full;
    }
    return json.dump();
}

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
