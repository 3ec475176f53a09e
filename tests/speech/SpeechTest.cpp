#include <gtest/gtest.h>

#include <memory>

#include "data/KeyMap.h"
#include "data/Settings.h"
#include "engine/Log.h"
#include "speech/RecordingSpeech.h"
#include "speech/Speech.h"
#include "speech/SpeechDispatcherOutput.h"
#include "support/TestEnv.h"

namespace {

// The hub with a recording output; recording_ is what the hub made (null until it made one).
class SpeechHubTest : public ::testing::Test {
protected:
    void SetUp() override { useRecording(false); }
    void TearDown() override {
        Speech::destroyInstance();
        Speech::setMaker(nullptr);
    }
    void useRecording(bool failOpen) {
        Speech::setMaker([this, failOpen] {
            auto output = std::make_unique<RecordingSpeech>(failOpen);
            recording_ = output.get();
            ++made_;
            return output;
        });
    }
    Speech* speech() { return Speech::getInstance(); }

    RecordingSpeech* recording_ = nullptr;
    int made_ = 0;
};

TEST_F(SpeechHubTest, OffSaysNothingAndNeverConnects) {
    speech()->say("Start game", true);
    EXPECT_FALSE(speech()->prepare());
    EXPECT_EQ(made_, 0) << "no connection is made while speech is off";
    EXPECT_EQ(speech()->getLastSaid(), "");
}

TEST_F(SpeechHubTest, OnConnectsOnceAndPassesTextsLanguageAndInterruptOn) {
    speech()->setLanguage("de");
    speech()->setEnabled(true);
    speech()->say("Spiel starten", true);
    speech()->say("Pause");
    speech()->say("");
    speech()->setLanguage("fr");
    speech()->say("Pause");
    ASSERT_EQ(made_, 1);
    EXPECT_EQ(recording_->opens(), 1);
    ASSERT_EQ(recording_->said().size(), 3u) << "an empty text is not sent";
    EXPECT_EQ(recording_->said()[0].text, "Spiel starten");
    EXPECT_TRUE(recording_->said()[0].interrupt);
    EXPECT_FALSE(recording_->said()[1].interrupt);
    EXPECT_EQ(recording_->said()[0].language, "de") << "the language set before the connection reaches it";
    EXPECT_EQ(recording_->said()[2].language, "fr");
}

TEST_F(SpeechHubTest, AnOutputThatCannotOpenIsLoggedAndNoticedOnceAndTheRestIsDropped) {
    useRecording(true);
    engine::LogCapture log;
    speech()->setEnabled(true);
    for (int i = 0; i < 5; ++i) speech()->say("Pause", true);
    EXPECT_EQ(made_, 1) << "one try, not one a text";
    EXPECT_TRUE(speech()->isUnavailable());
    EXPECT_EQ(log.count("Speech: unavailable"), 1u);
    EXPECT_TRUE(speech()->takeUnavailableNotice());
    EXPECT_FALSE(speech()->takeUnavailableNotice()) << "the player is told once";
    EXPECT_EQ(speech()->getLastSaid(), "");

    // Switched on again by the player, it tries once more, and tells again when it still fails.
    speech()->retry();
    speech()->say("Pause", true);
    EXPECT_EQ(made_, 2);
    EXPECT_TRUE(speech()->takeUnavailableNotice());
    useRecording(false);
    speech()->retry();
    speech()->say("Pause", true);
    EXPECT_FALSE(speech()->isUnavailable());
    EXPECT_EQ(speech()->getLastSaid(), "Pause");
}

// The real client library against a socket where no service listens, as on a machine without
// speech-dispatcher: open fails with the library's reason and nothing is started.
TEST(SpeechDispatcherOutputTest, NoServiceFailsToOpenWithAReason) {
    testenv::TempDir folder;
    SpeechDispatcherOutput output(folder.file("speechd.sock"));
    output.setLanguage("de");
    EXPECT_FALSE(output.open());
    EXPECT_FALSE(output.getError().empty());
    output.say("Pause", true);
}

TEST(SpeechSettingsTest, FollowsTheScreenReaderUntilThePlayerChoosesAndWritesOnlyAChoice) {
    struct Case {
        const char* text;
        bool screenReader;
        bool speech;
        bool chosen;
    };
    const Case cases[] = {
        {"{}", false, false, false},
        {"{}", true, true, false},
        {R"({"speech": false})", true, false, true},
        {R"({"speech": true})", false, true, true},
        {R"({"speech": "yes"})", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SettingsStore::setSystemScreenReader(c.screenReader);
        Settings settings;
        ASSERT_TRUE(SettingsStore::parseText(c.text, settings));
        EXPECT_EQ(settings.speech, c.speech);
        EXPECT_EQ(settings.speechChosen, c.chosen);
        const std::string written = SettingsStore::buildText(settings);
        EXPECT_EQ(written.find("\"speech\"") != std::string::npos, c.chosen);
    }
    SettingsStore::setSystemScreenReader(false);
    Settings aloud;
    aloud.readAloud = true;
    Settings read;
    ASSERT_TRUE(SettingsStore::parseText(SettingsStore::buildText(aloud), read));
    EXPECT_TRUE(read.readAloud);
}

TEST(SpeechKeyTest, MSaysTheMoneyByDefaultAndTheKeyIsTheMapsToChange) {
    EXPECT_EQ(KeyMap::defaults().get(KeyAction::SAY_MONEY), (KeyBinding{engine::Key::M, false}));
    KeyAction action;
    ASSERT_TRUE(KeyMap::actionFromId("sayMoney", action));
    EXPECT_EQ(action, KeyAction::SAY_MONEY);
    Settings settings;
    ASSERT_TRUE(settings.keys.set(KeyAction::SAY_MONEY, {engine::Key::F2, false}));
    Settings read;
    ASSERT_TRUE(SettingsStore::parseText(SettingsStore::buildText(settings), read));
    EXPECT_EQ(read.keys.get(KeyAction::SAY_MONEY).key, engine::Key::F2);
    KeyAction clash;
    EXPECT_FALSE(settings.keys.set(KeyAction::STAFF_BOARD, {engine::Key::F2, false}, &clash));
    EXPECT_EQ(clash, KeyAction::SAY_MONEY);
}

}  // namespace
