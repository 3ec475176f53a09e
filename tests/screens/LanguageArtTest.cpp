// The art with words painted in shows in the player's language wherever a screen asks for the
// English name, falls back to English where a language lacks it, and follows a change of
// language on the settings board.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "LanguageArtCheck.h"
#include "ScreenFixture.h"
#include "data/Settings.h"
#include "engine/ArtVariant.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "screens/GameScene.h"
#include "screens/SettingsLayer.h"
#include "screens/UpgradeLayer.h"
#include "text/LanguageArt.h"
#include "text/Translations.h"

namespace {

using engine::SpriteFrame;
using engine::SpriteFrameCache;

// A frame with words from each sheet that has some, and one without.
const char* const WORDED[] = {"level-up-button1.png", "buttons/pauseBoard.png", "ok-button2.png",
                              "atm/atm-3.png", "avainable-tag.png"};
const char* const WORDLESS = "buttons/pause1.png";
const char* const HINT = "special-texture/tutorial.png";

class LanguageArtTest : public screentest::ScreenTest {
protected:
    void TearDown() override {
        LanguageArt::setFetcher({});
        Translations::destroyInstance();
        engine::TextureCache::destroyInstance();
        ScreenTest::TearDown();
    }
    static SpriteFrame* frame(const std::string& name) {
        return SpriteFrameCache::getInstance()->findSpriteFrame(name);
    }
    static engine::Texture* picture(const std::string& name) {
        return engine::TextureCache::getInstance()->addImage(name);
    }
};

TEST_F(LanguageArtTest, EachLanguageShowsItsOwnWordsUnderTheEnglishNames) {
    std::vector<SpriteFrame*> english;
    for (const char* name : WORDED) english.push_back(frame(name));
    SpriteFrame* wordless = frame(WORDLESS);
    engine::Texture* englishHint = picture(HINT);
    ASSERT_NE(wordless, nullptr);
    ASSERT_NE(englishHint, nullptr);

    for (Language language : Languages::all()) {
        const std::string code = Languages::code(language);
        SCOPED_TRACE(code);
        ASSERT_TRUE(Translations::getInstance()->setLanguage(language));
        for (size_t i = 0; i < std::size(WORDED); ++i) {
            ASSERT_NE(english[i], nullptr) << WORDED[i];
            SpriteFrame* shown = SpriteFrameCache::getInstance()->getSpriteFrameByName(WORDED[i]);
            if (language == Language::EN) {
                EXPECT_EQ(shown, english[i]) << WORDED[i];
                continue;
            }
            // The language's own frame, which is another picture of the English one's size.
            SpriteFrame* own = frame(engine::artVariantName(WORDED[i], code));
            ASSERT_NE(own, nullptr) << WORDED[i];
            EXPECT_EQ(shown, own) << WORDED[i];
            EXPECT_NE(own->getTexture(), english[i]->getTexture()) << WORDED[i];
            EXPECT_EQ(own->getOriginalSize(), english[i]->getOriginalSize()) << WORDED[i];
        }
        EXPECT_EQ(frame(WORDLESS), wordless);
        engine::Texture* hint = picture(HINT);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint == englishHint, language == Language::EN);
        EXPECT_EQ(hint->getContentSize(), englishHint->getContentSize());
    }
}

// A language that cannot have its catalogue, or has its catalogue but not its sheet, speaks
// English in its pictures too, rather than a few pictures in one language among words in another.
TEST_F(LanguageArtTest, WithoutItsCatalogueOrItsSheetALanguageShowsTheEnglishArt) {
    SpriteFrame* english = frame(WORDED[0]);
    struct Case {
        const char* what;
        bool catalogue;
        bool sheet;
    };
    for (const Case& c : {Case{"no catalogue", false, true}, Case{"no sheet", true, false}}) {
        SCOPED_TRACE(c.what);
        testenv::TempDir root;
        namespace fs = std::filesystem;
        fs::create_directories(root.file("i18n"));
        fs::create_directories(root.file("xhdpi/texture"));
        const std::string packaged = testenv::resourceDir() + "/";
        if (c.catalogue) fs::copy_file(packaged + "i18n/ru.mo", root.file("i18n/ru.mo"));
        if (c.sheet) {
            for (const char* file : {"texture/words-ru.plist", "texture/words-ru.png"})
                fs::copy_file(packaged + "xhdpi/" + file, root.file(std::string("xhdpi/") + file));
        }
        SpriteFrameCache::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(root.path());
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(packaged + "xhdpi/texture/gui.plist");
        english = frame(WORDED[0]);
        ASSERT_NE(english, nullptr);
        EXPECT_EQ(Translations::getInstance()->setLanguage(Language::RU), c.catalogue);
        EXPECT_EQ(engine::getArtVariant(), "");
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName(WORDED[0]), english);
    }
}

// Where each language's art is fetched when it is needed, the fetcher hears of every language
// chosen; one not yet in the folder shows English, quietly, until its files are there.
TEST_F(LanguageArtTest, ALanguageWhoseArtIsFetchedShowsEnglishUntilItsFilesAreThere) {
    std::vector<std::pair<Language, bool>> heard;
    LanguageArt::setFetcher(
        [&heard](Language language, bool inFolder) { heard.emplace_back(language, inFolder); });
    testenv::TempDir root;
    namespace fs = std::filesystem;
    fs::create_directories(root.file("i18n"));
    fs::create_directories(root.file("xhdpi/texture"));
    const std::string packaged = testenv::resourceDir() + "/";
    fs::copy_file(packaged + "i18n/de.mo", root.file("i18n/de.mo"));
    SpriteFrameCache::destroyInstance();
    engine::FileUtils::getInstance()->setResourceRoot(root.path());
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(packaged + "xhdpi/texture/gui.plist");
    SpriteFrame* english = frame(WORDED[0]);
    ASSERT_NE(english, nullptr);

    EXPECT_TRUE(Translations::getInstance()->setLanguage(Language::DE));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), std::make_pair(Language::DE, false));
    EXPECT_EQ(engine::getArtVariant(), "");
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName(WORDED[0]), english);

    for (const char* file : {"texture/words-de.plist", "texture/words-de.png"})
        fs::copy_file(packaged + "xhdpi/" + file, root.file(std::string("xhdpi/") + file));
    LanguageArt::use(Language::DE);
    EXPECT_EQ(heard.back(), std::make_pair(Language::DE, true));
    EXPECT_EQ(engine::getArtVariant(), "de");
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName(WORDED[0]),
              frame(engine::artVariantName(WORDED[0], "de")));

    EXPECT_TRUE(Translations::getInstance()->setLanguage(Language::EN));
    EXPECT_EQ(heard.back(), std::make_pair(Language::EN, true));
    EXPECT_EQ(engine::getArtVariant(), "");
}

// The settings board's language row makes the screens again: the new ones show the new
// language's art, and going back to English shows the English art again.
TEST_F(LanguageArtTest, AChangeOfLanguageOnTheSettingsBoardShowsTheNewLanguagesArt) {
    GameController::setGameSceneMaker([] { return static_cast<engine::Scene*>(GameScene::create()); });
    model_->setSavedGame(true);
    show(GameScene::create());
    const std::vector<Language>& languages = Languages::all();
    for (Language language : {Language::RU, Language::FR, Language::EN}) {
        SCOPED_TRACE(Languages::code(language));
        auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(scene, nullptr);
        model_->setGameState(GAME_STATE_SETTINGS);
        step(1.0f / 60);
        SettingsLayer* settings = nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<SettingsLayer*>(child)) settings = found;
        ASSERT_NE(settings, nullptr);
        const size_t index =
            size_t(std::find(languages.begin(), languages.end(), language) - languages.begin());
        tapNode(settings->getLanguageButton(index));
        step(1.0f / 60, 3);

        auto* fresh = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, scene);
        ASSERT_EQ(Translations::getInstance()->getLanguage(), language);
        EXPECT_EQ(screentest::englishArtShown(fresh, language), std::vector<std::string>{});
        const std::string variant =
            language == Language::EN ? "" : std::string("@") + Languages::code(language);
        auto* levelUp =
            dynamic_cast<engine::Sprite*>(fresh->getUpgradeLayer()->getLevelUpButton()->getNormalImage());
        ASSERT_NE(levelUp, nullptr);
        EXPECT_TRUE(levelUp->isFrameDisplayed(frame("level-up-button1" + variant + ".png")));
        ASSERT_NE(fresh->getAtmFace(), nullptr);
        EXPECT_TRUE(fresh->getAtmFace()->isFrameDisplayed(frame("atm/atm-0" + variant + ".png")));
    }
    SettingsStore::current().language.clear();
}

}  // namespace
