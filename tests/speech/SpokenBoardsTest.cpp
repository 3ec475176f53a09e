#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/KeyboardControl.h"
#include "app/LanguageChoice.h"
#include "data/Settings.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "model/Character.h"
#include "model/OfflineEarnings.h"
#include "screens/AchievementLayer.h"
#include "screens/GUILayer.h"
#include "screens/KeysLayer.h"
#include "screens/MenuLayer.h"
#include "screens/OptionLayer.h"
#include "screens/RestoreLayer.h"
#include "screens/SettingsLayer.h"
#include "screens/SpeechNotice.h"
#include "screens/Spoken.h"
#include "screens/StatisticsLayer.h"
#include "screens/UpgradeLayer.h"
#include "screens/WelcomeBackPopUp.h"
#include "speech/RecordingSpeech.h"
#include "speech/Speech.h"
#include "window/WindowFixture.h"

namespace {

template <class T>
T* findIn(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (engine::Node* child : node->getChildren())
        if (T* found = findIn<T>(child)) return found;
    return nullptr;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\n") == std::string::npos;
}

// The whole game in a window with speech on, its voice a recording.
class SpokenBoardsTest : public windowtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        useOutput(false);
        Speech::getInstance()->setForced(1);
    }
    void releaseApp() override {
        WindowTest::releaseApp();
        Speech::destroyInstance();
        Speech::setMaker(nullptr);
        LanguageChoice::setForced("");
    }
    void useOutput(bool failOpen) {
        Speech::setMaker([this, failOpen] {
            auto output = std::make_unique<RecordingSpeech>(failOpen);
            // One that fails is dropped at once: nothing of it to look at later.
            voice_ = failOpen ? nullptr : output.get();
            return output;
        });
    }
    engine::Scene* scene() const { return engine::Director::getInstance()->getRunningScene(); }
    std::string lastSaid() const {
        return voice_ && !voice_->said().empty() ? voice_->said().back().text : "";
    }
    // The spoken label of the focusable thing.
    static std::string label(engine::Node* node) { return engine::KeyFocus::labelOf(node); }

    // Tabs through every stop of what shows now, from the first: each says something as the focus
    // lands on it, cutting off what was being said.
    void walk(const std::string& where) {
        SCOPED_TRACE(where);
        engine::KeyFocus* focus = engine::KeyFocus::getInstance();
        const std::vector<engine::Node*> stops = focus->focusableItems();
        ASSERT_FALSE(stops.empty()) << "nothing to walk";
        focus->clearFocus();
        for (size_t i = 0; i < stops.size(); ++i) {
            voice_->clear();
            key(SDLK_TAB);
            ASSERT_NE(focus->getFocused(), nullptr);
            ASSERT_FALSE(voice_->said().empty()) << "stop " << i << " of " << stops.size() << " says nothing";
            EXPECT_FALSE(blank(voice_->said().back().text)) << "stop " << i << " says only blanks";
            EXPECT_TRUE(voice_->said().back().interrupt);
        }
        ++walked_;
    }
    // Opens a board from the pause menu (or from play), a frame on.
    void openBoard(int event, bool fromPause = true) {
        if (fromPause) post(EVT_OPEN_PAUSE_MENU);
        post(event);
        frames(2);
    }

    void checkSpokenTexts(bool german);

    RecordingSpeech* voice_ = nullptr;
    int walked_ = 0;
};

TEST_F(SpokenBoardsTest, EveryStopOfEveryBoardSaysSomething) {
    open(960, 640);
    frames(2);
    walk("home");
    startGame();
    walk("game");

    post(EVT_OPEN_UPGRADE_BOARD);
    frames(2);
    UpgradeLayer* upgrade = gameScene()->getUpgradeLayer();
    // Each target of the column: the machine, the finger, and a staff member with its cards.
    for (int id : {ATM_ID, FINGER_ID, 0}) {
        auto* avatar = upgrade->getAvatarDict()->getObjectForKey<engine::Node>(id);
        ASSERT_NE(avatar, nullptr);
        upgrade->getAvatarScrollView()->setContentOffset(
            engine::Vec2(0, upgrade->getAvatarScrollView()->getViewSize().height * 0.5f -
                                (avatar->getPositionY() + avatar->getContentSize().height * 0.5f)),
            false);
        frames(1);
        ASSERT_TRUE(engine::KeyFocus::press(avatar)) << "target " << id;
        frames(1);
        ASSERT_EQ(upgrade->getCurrentId(), id);
        walk("upgrade board, target " + std::to_string(id));
    }
    // The hire pop-up, which the player cannot afford yet.
    ASSERT_TRUE(engine::KeyFocus::press(upgrade->getHireButton()));
    frames(2);
    ASSERT_TRUE(upgrade->isPopUpShown());
    walk("upgrade pop-up");
    keyAndFrame(SDLK_ESCAPE);
    keyAndFrame(SDLK_ESCAPE);
    ASSERT_EQ(state(), GAME_STATE_PLAYING);

    openBoard(EVT_OPEN_PAUSE_MENU, false);
    walk("pause");
    openBoard(EVT_OPEN_ACHIEVEMENT_BOARD);
    walk("achievements");
    AchievementLayer* achievements = gameScene()->getAchievementLayer();
    if (engine::KeyFocus::press(achievements->getShowButton())) {
        frames(2);
        if (achievements->isPopUpShown()) walk("achievement pop-up");
        keyAndFrame(SDLK_ESCAPE);
    }
    keyAndFrame(SDLK_ESCAPE);

    openBoard(EVT_OPEN_STATISTICS_BOARD);
    StatisticsLayer* statistics = gameScene()->getStatisticsLayer();
    for (int tab : {StatisticsLayer::TAB_GENERAL, StatisticsLayer::TAB_CHARACTERS,
                    StatisticsLayer::TAB_HISTORY, StatisticsLayer::TAB_INCOME}) {
        ASSERT_TRUE(engine::KeyFocus::press(statistics->getAvatarDict()->getObjectForKey<engine::Node>(tab)));
        frames(1);
        walk("statistics tab " + std::to_string(tab));
    }
    keyAndFrame(SDLK_ESCAPE);
    openBoard(EVT_OPEN_NUMBER_LEGEND);
    walk("legend");
    keyAndFrame(SDLK_ESCAPE);
    openBoard(EVT_OPEN_OPTIONS);
    walk("options");
    post(EVT_OPEN_SETTINGS);
    frames(2);
    walk("settings");
    post(EVT_OPEN_KEYS);
    frames(2);
    walk("keys page");
    keyAndFrame(SDLK_ESCAPE);
    post(EVT_OPEN_RESTORE_BOARD);
    frames(2);
    walk("restore board");
    EXPECT_EQ(walked_, 18) << "every board, tab and pop-up was walked";
}

// The spoken text of the stops that say more than their caption, in English or in German.
void SpokenBoardsTest::checkSpokenTexts(bool german) {
    struct Expected {
        const char* what;
        const char* english;
        const char* german;
    };
    const Expected table[] = {
        {"pause button", "Pause", "Pause"},
        {"staff button", "Staff", "Personal"},
        {"hire button", "Hire this staff, 50 dollars, can't afford",
         "Diese Kraft einstellen, 50 Dollar, zu teuer"},
        {"first staff avatar", "Grandma, not hired, selected", "Oma, nicht eingestellt, ausgewählt"},
        {"first card", "Locked upgrade, level 10 required, selected",
         "Gesperrte Verbesserung, Stufe 10 nötig, ausgewählt"},
        {"sound knob", "Sound, 43 percent", "Ton, 43 Prozent"},
        {"animation switch", "Animation: off", "Animation: aus"},
        {"offline earnings", "Offline earnings: off", "Offline-Einnahmen: aus"},
        {"speech switch", "Speech: on", "Sprachausgabe: an"},
        {"buy many x10", "Buy many: x10", "Mehrfachkauf: x10"},
        {"money key", "Say money and income: M", "Geld ansagen: M"},
        {"money and income", "Money: 0 dollars. Income: 0 dollars per second.",
         "Geld: 0 Dollar. Einkommen: 0 Dollar pro Sekunde."},
    };
    {
        if (german) LanguageChoice::setForced("de");
        open(960, 640);
        startGame();
        std::vector<std::string> said;
        GUILayer* gui = gameScene()->getGuiLayer();
        said.push_back(label(gui->getPauseButton()));
        said.push_back(label(gui->getCharacterButton()));
        post(EVT_OPEN_UPGRADE_BOARD);
        frames(2);
        UpgradeLayer* upgrade = gameScene()->getUpgradeLayer();
        ASSERT_TRUE(engine::KeyFocus::press(upgrade->getAvatarDict()->getObjectForKey<engine::Node>(0)));
        frames(1);
        said.push_back(label(upgrade->getHireButton()));
        said.push_back(label(upgrade->getAvatarDict()->getObjectForKey<engine::Node>(0)));
        said.push_back(label(upgrade->getCardArray()->getObjectAtIndex<engine::Node>(0)));
        keyAndFrame(SDLK_ESCAPE);
        openBoard(EVT_OPEN_OPTIONS);
        OptionLayer* options = gameScene()->getOptionLayer();
        said.push_back(label(options->getSfxKnob()));
        std::string animation;
        for (engine::Node* stop : engine::KeyFocus::getInstance()->focusableItems())
            if (!dynamic_cast<engine::MenuItem*>(stop) && stop != options->getSfxKnob() &&
                stop != options->getBgmKnob())
                animation = label(stop);
        said.push_back(animation);
        post(EVT_OPEN_SETTINGS);
        frames(2);
        SettingsLayer* settings = findIn<SettingsLayer>(scene());
        ASSERT_NE(settings, nullptr);
        said.push_back(label(settings->getOfflineButton()));
        // The switch is the stop right of the title.
        std::string speechSwitch;
        for (engine::Node* stop : engine::KeyFocus::getInstance()->focusableItems())
            if (label(stop).find(german ? "Sprachausgabe:" : "Speech:") == 0) speechSwitch = label(stop);
        said.push_back(speechSwitch);
        said.push_back(label(settings->getBuyManyButton(1)));
        post(EVT_OPEN_KEYS);
        frames(2);
        KeysLayer* keys = findIn<KeysLayer>(scene());
        ASSERT_NE(keys, nullptr);
        said.push_back(label(keys->getKeyButton(KeyAction::SAY_MONEY)));
        voice_->clear();
        keyAndFrame(SDLK_m);
        said.push_back(lastSaid());
        ASSERT_EQ(said.size(), std::size(table));
        for (size_t i = 0; i < said.size(); ++i)
            EXPECT_EQ(said[i], german ? table[i].german : table[i].english) << table[i].what;
        EXPECT_EQ(voice_->language(), german ? "de" : "en");
    }
}

TEST_F(SpokenBoardsTest, TheStopsSayTheirNamePriceAndStateInEnglish) {
    checkSpokenTexts(false);
}

TEST_F(SpokenBoardsTest, TheStopsSayTheirNamePriceAndStateInGerman) {
    checkSpokenTexts(true);
}

// A first game's hint and the pop-ups say their message as they open; an achievement's notice is read after
// what is being said; M says nothing with speech off.
TEST_F(SpokenBoardsTest, PopUpsAndNoticesAreReadAsTheyOpen) {
    open(960, 640);
    startGame();
    EXPECT_TRUE(std::any_of(voice_->said().begin(), voice_->said().end(), [](const RecordingSpeech::Said& s) {
        return s.text == "Tap the cash machine\nto make money!\nHire staff to tap for you.";
    })) << "a first game's hint, a picture, is read out";
    post(EVT_OPEN_UPGRADE_BOARD);
    frames(2);
    UpgradeLayer* upgrade = gameScene()->getUpgradeLayer();
    ASSERT_TRUE(engine::KeyFocus::press(upgrade->getAvatarDict()->getObjectForKey<engine::Node>(0)));
    frames(1);
    voice_->clear();
    ASSERT_TRUE(engine::KeyFocus::press(upgrade->getHireButton()));
    frames(2);
    ASSERT_TRUE(upgrade->isPopUpShown());
    ASSERT_FALSE(voice_->said().empty());
    const std::string popUp = voice_->said().back().text;
    EXPECT_TRUE(voice_->said().back().interrupt);
    EXPECT_EQ(popUp, Spoken::shownText(upgrade->getPopUp())) << "the pop-up's texts, its buttons left out";
    EXPECT_NE(popUp.find('\n'), std::string::npos) << "more than one line: " << popUp;
    keyAndFrame(SDLK_ESCAPE);
    keyAndFrame(SDLK_ESCAPE);

    // A hundred taps win the first achievements, whose notices are read out in turn.
    voice_->clear();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(KeyboardControl::tapMachine());
    frames(2);
    const bool noticed =
        std::any_of(voice_->said().begin(), voice_->said().end(), [](const RecordingSpeech::Said& s) {
            return !s.interrupt && s.text.find("Achievement Unlocked") == 0;
        });
    EXPECT_TRUE(noticed) << "last said: " << lastSaid();

    Speech::getInstance()->setForced(0);
    frames(1);
    voice_->clear();
    keyAndFrame(SDLK_m);
    EXPECT_TRUE(voice_->said().empty()) << "speech is off";
}

// The welcome back says the time away and the staff's earnings in words, in whatever notation the
// pop-up shows them.
TEST_F(SpokenBoardsTest, TheWelcomeBackIsReadWithItsAmountInWords) {
    static constexpr std::int64_t SAVED = 1766000000;
    OfflineEarnings::setClock([] { return SAVED + 2 * 3600 + 5 * 60; });
    open(960, 640);
    frames(1);
    GameModel* model = GameModel::getInstance();
    model->setSavedGame(true);
    model->getCharacter(0)->upLevel(model->getEntityCharacter(0), 40, 0);
    Settings& settings = SettingsStore::current();
    settings.offlineEarnings = true;
    settings.savedAt = SAVED;
    settings.notation = Notation::SCIENTIFIC;
    voice_->clear();
    startGame();
    OfflineEarnings::setClock(nullptr);
    WelcomeBackPopUp* welcome = findIn<WelcomeBackPopUp>(scene());
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(welcome->isVisible());
    const auto said =
        std::find_if(voice_->said().begin(), voice_->said().end(),
                     [](const RecordingSpeech::Said& s) { return s.text.find("Welcome back") == 0; });
    ASSERT_NE(said, voice_->said().end()) << "last said: " << lastSaid();
    EXPECT_TRUE(said->interrupt);
    EXPECT_EQ(said->text.find("Welcome back\nYou were away for 2 h 05 min\nYour staff earned "), 0u)
        << said->text;
    EXPECT_NE(said->text.find(" dollars\n(half their income, for up to 8 hours)"), std::string::npos)
        << said->text;
    EXPECT_EQ(said->text.find('$'), std::string::npos) << "no amount in the shown notation: " << said->text;
    EXPECT_NE(welcome->getAmountLabel()->getString().find('e'), std::string::npos)
        << "the pop-up itself shows the scientific notation: " << welcome->getAmountLabel()->getString();
}

// No speech service: the game starts and plays, says nothing, logs and shows the notice once,
// over the title screen and then over the game until it fades.
TEST_F(SpokenBoardsTest, WithoutAServiceTheGamePlaysOnAndTellsThePlayerOnce) {
    useOutput(true);
    engine::LogCapture log;
    open(960, 640);
    frames(2);
    SpeechNotice* notice = findIn<SpeechNotice>(scene());
    ASSERT_NE(notice, nullptr) << "shown at once on the title screen";
    EXPECT_EQ(notice->getText(), "Speech is unavailable");
    startGame();
    EXPECT_EQ(findIn<SpeechNotice>(scene()), notice) << "moved on to the game";
    platform_->requestScreenshot(testenv::outputDir() + "speech-unavailable.png");
    frames(1);
    key(SDLK_TAB);
    keyAndFrame(SDLK_m);
    ASSERT_TRUE(KeyboardControl::tapMachine());
    frames(1);
    EXPECT_EQ(state(), GAME_STATE_PLAYING);
    EXPECT_EQ(log.count("Speech: unavailable"), 1u);
    EXPECT_EQ(Speech::getInstance()->getLastSaid(), "") << "nothing reached an output";
    ASSERT_NE(findIn<SpeechNotice>(scene()), nullptr);
    notice->advance(SpeechNotice::SECONDS);
    frames(1);
    EXPECT_EQ(findIn<SpeechNotice>(scene()), nullptr) << "gone once faded";
    frames(5);
    EXPECT_EQ(findIn<SpeechNotice>(scene()), nullptr) << "and never shown again";
}

}  // namespace
