#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/KeyboardControl.h"
#include "data/FileStore.h"
#include "data/KeyMap.h"
#include "data/Settings.h"
#include "engine/KeyFocus.h"
#include "engine/Keyboard.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "screens/GameScene.h"
#include "screens/KeysLayer.h"
#include "screens/ScreenFixture.h"
#include "screens/SettingsLayer.h"
#include "text/Translations.h"

namespace {

using engine::Key;
using engine::KeyEvent;

// The keys the game had before they could be chosen stay the defaults.
TEST(KeyMapTest, DefaultsAreTheKeysTheGameHasAlwaysUsed) {
    const struct {
        KeyAction action;
        KeyBinding binding;
    } cases[] = {
        {KeyAction::TAP, {Key::SPACE, false}},           {KeyAction::PRESS, {Key::ENTER, false}},
        {KeyAction::BACK, {Key::ESCAPE, false}},         {KeyAction::NEXT, {Key::TAB, false}},
        {KeyAction::PREVIOUS, {Key::TAB, true}},         {KeyAction::LEFT, {Key::LEFT, false}},
        {KeyAction::RIGHT, {Key::RIGHT, false}},         {KeyAction::UP, {Key::UP, false}},
        {KeyAction::DOWN, {Key::DOWN, false}},           {KeyAction::PAGE_PREVIOUS, {Key::PAGE_UP, false}},
        {KeyAction::PAGE_NEXT, {Key::PAGE_DOWN, false}},
    };
    const KeyMap map;
    for (const auto& c : cases) EXPECT_EQ(map.get(c.action), c.binding) << KeyMap::actionId(c.action);
}

TEST(KeyMapTest, AKeyPressMeansItsExactBindingThenTheKeyWithoutShift) {
    const KeyMap map;
    const struct {
        KeyEvent event;
        bool found;
        KeyAction action;
    } cases[] = {
        {{Key::TAB, false}, true, KeyAction::NEXT},
        {{Key::TAB, true}, true, KeyAction::PREVIOUS},
        // Shift held on a key bound without it, as before the keys could be chosen.
        {{Key::LEFT, true}, true, KeyAction::LEFT},
        {{Key::ENTER, true}, true, KeyAction::PRESS},
        {{Key::S, false}, true, KeyAction::STAFF_BOARD},
        {{Key::Z, false}, false, KeyAction::TAP},
        {{Key::UNKNOWN, false}, false, KeyAction::TAP},
    };
    for (const auto& c : cases) {
        KeyAction action = KeyAction::COUNT;
        EXPECT_EQ(map.actionFor(c.event, action), c.found) << engine::keyName(c.event.key);
        if (c.found) {
            EXPECT_EQ(action, c.action) << engine::keyName(c.event.key);
        }
    }
}

TEST(KeyMapTest, ARemapTakesAFreeKeyAndAKeyInUseIsRefusedNamingItsAction) {
    KeyMap map;
    EXPECT_TRUE(map.set(KeyAction::TAP, {Key::T, false}));
    EXPECT_EQ(map.get(KeyAction::TAP), (KeyBinding{Key::T, false}));
    KeyAction action;
    EXPECT_FALSE(map.actionFor({Key::SPACE}, action)) << "the old key is free again";

    KeyAction clash = KeyAction::COUNT;
    EXPECT_FALSE(map.set(KeyAction::PAUSE, {Key::T, false}, &clash));
    EXPECT_EQ(clash, KeyAction::TAP);
    EXPECT_EQ(map.get(KeyAction::PAUSE), (KeyBinding{Key::P, false}));
    // An action may take its own key again, and Shift makes another key.
    EXPECT_TRUE(map.set(KeyAction::TAP, {Key::T, false}));
    EXPECT_TRUE(map.set(KeyAction::PAUSE, {Key::T, true}));
    // The window's fullscreen key and unknown keys are never the game's.
    EXPECT_FALSE(map.set(KeyAction::PAUSE, {Key::F11, false}));
    EXPECT_FALSE(map.set(KeyAction::PAUSE, {Key::UNKNOWN, false}));

    map.reset();
    EXPECT_TRUE(map.isDefault());
    EXPECT_EQ(map, KeyMap::defaults());
}

TEST(KeyMapTest, EveryKeyNameReadsBackAsItsKey) {
    for (int k = int(Key::UNKNOWN) + 1; k < int(Key::COUNT); ++k) {
        const std::string name = engine::keyName(Key(k));
        ASSERT_FALSE(name.empty()) << k;
        EXPECT_EQ(engine::keyFromName(name), Key(k)) << name;
        for (bool shift : {false, true}) {
            KeyBinding read;
            ASSERT_TRUE(KeyBinding::fromName(KeyBinding{Key(k), shift}.name(), read)) << name;
            EXPECT_EQ(read, (KeyBinding{Key(k), shift}));
        }
    }
    KeyBinding read;
    for (const char* bad : {"", "Shift+", "Ctrl+A", "space", "Shift+Shift+A", "F13"})
        EXPECT_FALSE(KeyBinding::fromName(bad, read)) << bad;
}

// The settings file keeps the keys that differ from the defaults; older files, and keys files
// that would leave an action without a key, give the defaults.
TEST(KeyMapTest, SettingsTextKeepsChosenKeysAndRefusesUnusableOnes) {
    Settings settings;
    ASSERT_TRUE(settings.keys.set(KeyAction::TAP, {Key::T, false}));
    settings.thickFocusFrame = true;
    const std::string text = SettingsStore::buildText(settings);
    EXPECT_NE(text.find("\"keys\":{\"tap\":\"T\"}"), std::string::npos) << text;
    Settings read;
    ASSERT_TRUE(SettingsStore::parseText(text, read));
    EXPECT_EQ(read.keys, settings.keys);
    EXPECT_TRUE(read.thickFocusFrame);
    EXPECT_EQ(SettingsStore::buildText(Settings()).find("keys"), std::string::npos);

    const struct {
        const char* text;
        bool defaults;
    } cases[] = {
        {R"({"offlineEarnings":true,"notation":"words","buyMany":1})", true},
        // Two keys swapped: each action still has one of its own.
        {R"({"keys":{"tap":"Enter","press":"Space"}})", false},
        {R"({"keys":{"tap":"Enter"}})", true},
        {R"({"keys":{"tap":"Warp"}})", true},
        {R"({"keys":{"tap":7}})", true},
        {R"({"keys":{"tap":"F11"}})", true},
        // An action of a later version is skipped, the rest kept.
        {R"({"keys":{"jump":"Q","pause":"Q"}})", false},
        {R"({"keys":[]})", true},
    };
    for (const auto& c : cases) {
        Settings parsed;
        ASSERT_TRUE(SettingsStore::parseText(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed.keys.isDefault(), c.defaults) << c.text;
    }
    Settings swapped;
    SettingsStore::parseText(R"({"keys":{"tap":"Enter","press":"Space"}})", swapped);
    EXPECT_EQ(swapped.keys.get(KeyAction::TAP), (KeyBinding{Key::ENTER, false}));
    EXPECT_EQ(swapped.keys.get(KeyAction::PRESS), (KeyBinding{Key::SPACE, false}));
}

// The keys page over the game scene, keys arriving through the dispatcher as the window sends
// them, the game's keyboard handler installed.
class KeysPageTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SettingsStore::forget();
        KeyboardControl::install();
        model_->setSavedGame(true);
        scene_ = GameScene::create();
        show(scene_);
        for (engine::Node* child : scene_->getChildren())
            if (!page_) page_ = dynamic_cast<KeysLayer*>(child);
        ASSERT_NE(page_, nullptr);
    }
    void TearDown() override {
        engine::KeyDispatcher::destroyInstance();
        engine::KeyFocus::destroyInstance();
        SettingsStore::forget();
        ScreenTest::TearDown();
    }
    void open() {
        model_->setGameState(GAME_STATE_KEYS);
        step(1.0f / 60);
    }
    bool key(Key k, bool shift = false) {
        const bool done = engine::KeyDispatcher::getInstance()->dispatch(KeyEvent{k, shift});
        step(1.0f / 60);
        return done;
    }
    std::string message() const { return screentest::textOf(page_->getMessageLabel()); }
    // The keys as the settings file on disk has them.
    KeyMap savedKeys() {
        Settings read;
        EXPECT_TRUE(
            SettingsStore::parseText(Utils::readFile(SettingsStore::SETTINGS_FILE, false, true), read));
        return read.keys;
    }

    GameScene* scene_ = nullptr;
    KeysLayer* page_ = nullptr;
};

TEST_F(KeysPageTest, TheSettingsBoardOpensItAndItsCloseButtonGoesBack) {
    model_->setGameState(GAME_STATE_SETTINGS);
    step(1.0f / 60);
    SettingsLayer* settings = nullptr;
    for (engine::Node* child : scene_->getChildren())
        if (!settings) settings = dynamic_cast<SettingsLayer*>(child);
    ASSERT_NE(settings, nullptr);
    engine::MenuItem* opener = nullptr;
    for (engine::Node* item : engine::KeyFocus::getInstance()->focusableItems())
        if (auto* button = dynamic_cast<engine::MenuItem*>(item);
            button && !opener && button->getParent()->getParent() == settings->getBoard()) {
            if (engine::KeyFocus::worldBox(button).getMidY() > settings->getBoard()->getPositionY() + 180)
                opener = button;
        }
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(engine::KeyFocus::press(opener));
    step(1.0f / 60);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_KEYS);
    EXPECT_TRUE(page_->getBoard()->isVisible());
    EXPECT_TRUE(key(Key::ESCAPE));
    EXPECT_EQ(model_->getGameState(), GAME_STATE_SETTINGS);
}

TEST_F(KeysPageTest, ANewKeyIsTakenSavedAndObeyedAndTheOldOneIsFree) {
    open();
    ASSERT_TRUE(engine::KeyFocus::press(page_->getKeyButton(KeyAction::PAUSE)));
    EXPECT_TRUE(page_->isWaiting());
    EXPECT_NE(message().find(KeysLayer::actionLabel(KeyAction::PAUSE)), std::string::npos) << message();
    EXPECT_TRUE(key(Key::Q));
    EXPECT_FALSE(page_->isWaiting());
    EXPECT_EQ(SettingsStore::current().keys.get(KeyAction::PAUSE), (KeyBinding{Key::Q, false}));
    EXPECT_EQ(savedKeys().get(KeyAction::PAUSE), (KeyBinding{Key::Q, false}));
    EXPECT_EQ(screentest::textOf(dynamic_cast<engine::Label*>(
                  page_->getKeyButton(KeyAction::PAUSE)->getNormalImage()->getChildren().front())),
              "Q");

    model_->setGameState(GAME_STATE_PLAYING);
    step(1.0f / 60);
    EXPECT_FALSE(key(Key::P));
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PLAYING);
    EXPECT_TRUE(key(Key::Q));
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
    EXPECT_TRUE(key(Key::Q));
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PLAYING);
}

TEST_F(KeysPageTest, AKeyInUseIsRefusedWithItsActionAndEscKeepsTheOldKey) {
    open();
    ASSERT_TRUE(engine::KeyFocus::press(page_->getKeyButton(KeyAction::STAFF_BOARD)));
    EXPECT_TRUE(key(Key::TAB));
    EXPECT_TRUE(page_->isWaiting()) << "still waiting for a free key";
    EXPECT_NE(message().find(KeysLayer::actionLabel(KeyAction::NEXT)), std::string::npos) << message();
    EXPECT_EQ(SettingsStore::current().keys, KeyMap::defaults());
    // Held keys while waiting change nothing.
    EXPECT_TRUE(engine::KeyDispatcher::getInstance()->dispatch(KeyEvent{Key::W, false, false, true}));
    EXPECT_TRUE(page_->isWaiting());
    EXPECT_TRUE(key(Key::ESCAPE));
    EXPECT_FALSE(page_->isWaiting());
    EXPECT_EQ(model_->getGameState(), GAME_STATE_KEYS) << "Esc cancelled the choice, not the page";
    EXPECT_EQ(SettingsStore::current().keys, KeyMap::defaults());
    EXPECT_FALSE(Utils::isStoredFile(SettingsStore::SETTINGS_FILE)) << "nothing changed, nothing saved";
}

TEST_F(KeysPageTest, BackCanTakeEscAgainAndTheResetGivesEveryDefaultBack) {
    open();
    ASSERT_TRUE(engine::KeyFocus::press(page_->getKeyButton(KeyAction::BACK)));
    EXPECT_TRUE(key(Key::BACKSPACE));
    EXPECT_EQ(SettingsStore::current().keys.get(KeyAction::BACK), (KeyBinding{Key::BACKSPACE, false}));
    ASSERT_TRUE(engine::KeyFocus::press(page_->getKeyButton(KeyAction::BACK)));
    EXPECT_TRUE(key(Key::ESCAPE));
    EXPECT_EQ(SettingsStore::current().keys.get(KeyAction::BACK), (KeyBinding{Key::ESCAPE, false}));

    ASSERT_TRUE(engine::KeyFocus::press(page_->getKeyButton(KeyAction::TAP)));
    EXPECT_TRUE(key(Key::T));
    ASSERT_TRUE(engine::KeyFocus::press(page_->getThickFrameButton()));
    step(1.0f / 60);
    EXPECT_TRUE(SettingsStore::current().thickFocusFrame);
    EXPECT_TRUE(engine::KeyFocus::getInstance()->isThickFrame());
    ASSERT_TRUE(engine::KeyFocus::press(page_->getResetButton()));
    step(1.0f / 60);
    EXPECT_TRUE(SettingsStore::current().keys.isDefault());
    EXPECT_TRUE(savedKeys().isDefault());
    EXPECT_TRUE(SettingsStore::current().thickFocusFrame) << "the reset is of the keys only";
}

TEST_F(KeysPageTest, LeavingThePageWhileWaitingGivesTheKeysBackToTheGame) {
    open();
    ASSERT_TRUE(engine::KeyFocus::press(page_->getKeyButton(KeyAction::TAP)));
    ASSERT_TRUE(engine::KeyDispatcher::getInstance()->isCapturing());
    model_->setGameState(GAME_STATE_PLAYING);
    step(1.0f / 60);
    EXPECT_FALSE(engine::KeyDispatcher::getInstance()->isCapturing());
    EXPECT_TRUE(key(Key::P));
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
}

}  // namespace

namespace {

// The page names the keys as keyboards sold with the player's language print them; letters,
// digits and F keys read the same everywhere, and the refusal names the key the same way.
TEST_F(KeysPageTest, KeysAreNamedInThePlayersLanguage) {
    const struct {
        Language language;
        KeyBinding binding;
        const char* shown;
    } cases[] = {
        {Language::DE, {Key::SPACE, false}, "Leertaste"},
        {Language::DE, {Key::TAB, true}, "Umschalt+Tab"},
        {Language::DE, {Key::PAGE_DOWN, true}, "Umschalt+Bild ab"},
        {Language::DE, {Key::S, false}, "S"},
        {Language::FR, {Key::ESCAPE, false}, "Échap"},
        {Language::ES, {Key::ENTER, true}, "Mayús+Intro"},
        {Language::RU, {Key::LEFT, false}, "Влево"},
        {Language::RU, {Key::F5, true}, "Shift+F5"},
        {Language::EN, {Key::PAGE_UP, true}, "Shift+Page Up"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Translations::getInstance()->setLanguage(c.language));
        EXPECT_EQ(KeysLayer::keyLabel(c.binding), c.shown) << Languages::code(c.language);
    }
    Translations::getInstance()->setLanguage(Language::DE);
    open();
    ASSERT_TRUE(engine::KeyFocus::press(page_->getKeyButton(KeyAction::STAFF_BOARD)));
    EXPECT_TRUE(key(Key::SPACE));
    EXPECT_EQ(message().rfind("Leertaste ", 0), 0u) << message();
    Translations::destroyInstance();
}

}  // namespace
