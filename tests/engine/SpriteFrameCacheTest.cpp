#include <gtest/gtest.h>

#include <filesystem>

#include "VisualFixture.h"
#include "engine/ArtVariant.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

class SpriteFrameCacheTest : public VisualTest {};

// One sheet with the names of three of its frames. The two sheets hold matching frames under
// different names, so one set of expectations serves both.
struct SheetCase {
    const char* sheet;
    const char* plain;
    const char* trimmed;
    const char* rotated;
};

TEST_F(SpriteFrameCacheTest, ReadsFrameTablesOfFormatsTwoAndThree) {
    for (const SheetCase& c : {SheetCase{"engine/atlas.plist", "red.png", "trimmed.png", "turned.png"},
                               SheetCase{"engine/atlas3.plist", "red3.png", "trimmed3.png", "turned3.png"}}) {
        SCOPED_TRACE(c.sheet);
        auto* cache = SpriteFrameCache::getInstance();
        LogCapture log;
        ASSERT_TRUE(cache->addSpriteFramesWithFile(c.sheet));
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(c.sheet));

        SpriteFrame* plain = cache->getSpriteFrameByName(c.plain);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->getRect(), Rect(0, 0, 8, 8));
        EXPECT_EQ(plain->getOriginalSize(), Size(8, 8));
        EXPECT_EQ(plain->getOffset(), Vec2(0, 0));
        EXPECT_EQ(plain->getTexture()->getContentSize(), Size(32, 16));

        SpriteFrame* trimmed = cache->getSpriteFrameByName(c.trimmed);
        ASSERT_NE(trimmed, nullptr);
        // The rectangle is the 4 x 6 part kept in the sheet, while the original size of 10 x 12 is
        // that of the picture before its borders were cut. The offset tells where the part belongs
        // in the full picture.
        EXPECT_EQ(trimmed->getRect(), Rect(16, 0, 4, 6));
        EXPECT_EQ(trimmed->getOffset(), Vec2(1, -2));
        EXPECT_EQ(trimmed->getOriginalSize(), Size(10, 12));

        // A rotated frame is left out with one log line, while the rest of its sheet is still
        // served.
        EXPECT_EQ(cache->findSpriteFrame(c.rotated), nullptr);
        EXPECT_EQ(log.count("rotated"), 1u);
        // The next sheet is then read by a new cache, so its frames cannot come from this one.
        SpriteFrameCache::destroyInstance();
    }
}

TEST_F(SpriteFrameCacheTest, FramesShareOneTextureWithPixelsAndNoVideo) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("engine/atlas.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("engine/atlas3.plist"));
    Texture* texture = cache->getSpriteFrameByName("sub/green.png")->getTexture();
    // Both sheets name the same picture, so their frames point to one Texture and the count below
    // is 1, not 2.
    EXPECT_EQ(texture, cache->getSpriteFrameByName("red3.png")->getTexture());
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
    EXPECT_EQ(texture->getPixel(9, 1), Color4B(0, 255, 0, 255));
    // The trimmed frame starts at x 16 and covers rows 0 to 5, so (17, 5) is in its last row and
    // (17, 7) lies beyond it, where the picture is transparent.
    EXPECT_EQ(texture->getPixel(17, 5), Color4B(0, 0, 255, 255));
    EXPECT_EQ(texture->getPixel(17, 7).a, 0);
    // Two names can stand for one frame, and both give the same object, not equal copies.
    EXPECT_EQ(cache->getSpriteFrameByName("scarlet.png"), cache->getSpriteFrameByName("red3.png"));
}

TEST_F(SpriteFrameCacheTest, MissingFrameIsLoggedOnceAndGivesNull) {
    auto* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("engine/atlas.plist");
    // Created after the sheet is loaded, so that messages from loading stay out of the count.
    LogCapture log;
    EXPECT_EQ(cache->getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_EQ(log.count("nothing.png"), 1u);
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsAreRefusedWithALogLine) {
    testenv::TempDir dir;
    // The sheets below are written to the temporary folder and name their picture without a path,
    // so the picture has to lie beside them.
    std::filesystem::copy_file(testenv::testDataDir() + "/engine/atlas.png", dir.file("atlas.png"));
    const std::string frame = "<key>ok.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>";
    struct Case {
        const char* name;
        std::string content;
        bool loads;
        // The last field is text that must turn up in the log. A sheet that loads can have it too:
        // outside.plist is accepted, and the line names a frame it had to leave out.
        const char* logged;
    } cases[] = {
        {"notxml.plist", "this is not xml <", false, "cannot read"},
        {"noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", false, "no frames"},
        {"notexture.plist",
         "<plist><dict><key>frames</key><dict>" + frame +
             "</dict><key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></dict></"
             "dict></plist>",
         false, "no texture"},
        {"outside.plist",
         "<plist><dict><key>frames</key><dict>" + frame +
             "<key>huge.png</key><dict><key>frame</key><string>{{30,0},{8,8}}</string></dict>"
             "<key>bad.png</key><dict><key>frame</key><string>{8}</string></dict>"
             "</dict><key>metadata</key><dict><key>textureFileName</key><string>atlas.png</string></dict></"
             "dict></plist>",
         true, "huge.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::writeFile(dir.file(c.name), c.content);
        LogCapture log;
        EXPECT_EQ(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir.file(c.name)), c.loads);
        EXPECT_TRUE(log.contains(c.logged));
    }
    auto* cache = SpriteFrameCache::getInstance();
    // This frame is also listed in notexture.plist, but that sheet was refused as a whole, so the
    // one found here comes from outside.plist.
    EXPECT_NE(cache->findSpriteFrame("ok.png"), nullptr);
    // The frame would reach x 30 + 8 = 38 in a picture 32 wide. A faulty frame drops only itself,
    // as does bad.png below, whose text is not a rectangle.
    EXPECT_EQ(cache->findSpriteFrame("huge.png"), nullptr);
    EXPECT_EQ(cache->findSpriteFrame("bad.png"), nullptr);

    LogCapture log;
    EXPECT_FALSE(cache->addSpriteFramesWithFile("engine/none.plist"));
    EXPECT_TRUE(log.contains("none.plist"));
}

TEST_F(SpriteFrameCacheTest, TextureCacheLoadsEachFileOnceAndReportsMissingOnce) {
    auto* textures = TextureCache::getInstance();
    Texture* a = textures->addImage("engine/atlas.png");
    ASSERT_NE(a, nullptr);
    // The full path and the short one lead to the same file, so the cache has to treat them as one
    // entry; otherwise the picture would be held twice.
    EXPECT_EQ(textures->addImage(testenv::testDataDir() + "/engine/atlas.png"), a);
    EXPECT_EQ(textures->getTextureCount(), 1u);

    testenv::TempDir dir;
    testenv::writeFile(dir.file("broken.png"), "not a picture");
    LogCapture log;
    // Six failed loads, yet one line per file is expected: a missing file and an unreadable one
    // are both reported on the first try only.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(textures->addImage("engine/missing.png"), nullptr);
        EXPECT_EQ(textures->addImage(dir.file("broken.png")), nullptr);
    }
    EXPECT_EQ(log.count("missing.png"), 1u);
    EXPECT_EQ(log.count("broken.png"), 1u);
}

// Art drawn again for a variant (a language's words, say) stands in for its name while the variant
// is chosen, and only where the variant has it.
class ArtVariantTest : public VisualTest {
protected:
    void TearDown() override {
        setArtVariant("");
        VisualTest::TearDown();
    }
};

TEST(ArtVariantName, GoesBeforeTheExtensionOfTheLastPart) {
    struct Case {
        const char* name;
        const char* variant;
        const char* expected;
    };
    for (const Case& c :
         {Case{"ok.png", "de", "ok@de.png"},
          Case{"buttons/pauseBoard.png", "ru", "buttons/pauseBoard@ru.png"},
          Case{"a.b/sign", "fr", "a.b/sign@fr"}, Case{"texture/gui.plist", "", "texture/gui.plist"},
          Case{"archive.tar.gz", "es", "archive.tar@es.gz"}})
        EXPECT_EQ(artVariantName(c.name, c.variant), c.expected) << c.name;
}

TEST_F(ArtVariantTest, FrameNamesGiveTheVariantsFrameWhereItHasOne) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("engine/atlas.plist"));
    SpriteFrame* red = cache->findSpriteFrame("red.png");
    SpriteFrame* trimmed = cache->findSpriteFrame("trimmed.png");
    SpriteFrame* green = cache->findSpriteFrame("sub/green.png");
    ASSERT_TRUE(red && trimmed && green);
    cache->addSpriteFrame(green, "red@de.png");

    const unsigned long before = SpriteFrameCache::getChangeCount();
    setArtVariant("de");
    EXPECT_NE(SpriteFrameCache::getChangeCount(), before) << "frames looked up before may be stale";
    EXPECT_EQ(cache->getSpriteFrameByName("red.png"), green);
    EXPECT_EQ(cache->findSpriteFrame("red.png"), green);
    EXPECT_EQ(cache->getSpriteFrameByName("trimmed.png"), trimmed) << "no variant: the name's own";
    LogCapture log;
    EXPECT_EQ(cache->getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_EQ(log.count("'nothing.png'"), 1u) << "a missing name is told by its own name";

    setArtVariant("ru");
    EXPECT_EQ(cache->getSpriteFrameByName("red.png"), red);
    setArtVariant("");
    EXPECT_EQ(cache->getSpriteFrameByName("red.png"), red);
    EXPECT_EQ(cache->getSpriteFrameByName("red@de.png"), green) << "a variant's frame by its own name";
}

TEST_F(ArtVariantTest, PictureNamesGiveTheVariantsFileWhereItHasOne) {
    testenv::TempDir root;
    std::filesystem::create_directories(root.file("pictures"));
    const std::string atlas = testenv::testDataDir() + "/engine/atlas.png";
    for (const char* name : {"pictures/sign.png", "pictures/sign@de.png", "pictures/plain.png"})
        std::filesystem::copy_file(atlas, root.file(name));
    FileUtils::getInstance()->setResourceRoot(root.path());
    auto* textures = TextureCache::getInstance();
    Texture* english = textures->addImage(root.file("pictures/sign.png"));
    Texture* german = textures->addImage(root.file("pictures/sign@de.png"));
    Texture* plain = textures->addImage("pictures/plain.png");
    ASSERT_TRUE(english && german && plain);
    ASSERT_NE(english, german);

    setArtVariant("de");
    EXPECT_EQ(textures->addImage("pictures/sign.png"), german);
    EXPECT_EQ(textures->getTextureForKey("pictures/sign.png"), german);
    EXPECT_EQ(textures->addImage("pictures/plain.png"), plain);
    setArtVariant("fr");
    EXPECT_EQ(textures->addImage("pictures/sign.png"), english);
    setArtVariant("");
    EXPECT_EQ(textures->addImage("pictures/sign.png"), english);
}

TEST(PropertyListTest, ReadsNestedValuesInFileOrder) {
    std::string error;
    PlistValue v = parsePropertyList(
        "<plist><dict><key>b</key><integer>7</integer><key>a</key><array><real>1.5</real><true/>"
        "<string>x</string></array><key>d</key><dict/></dict></plist>",
        &error);
    ASSERT_TRUE(v.isDict()) << error;
    ASSERT_EQ(v.dict.size(), 3u);
    // In the text b stands before a, so a dictionary sorted by key would fail here.
    EXPECT_EQ(v.dict[0].first, "b");
    EXPECT_EQ(v.find("b")->asNumber(), 7);
    ASSERT_EQ(v.find("a")->array.size(), 3u);
    EXPECT_EQ(v.find("a")->array[0].asNumber(), 1.5);
    EXPECT_TRUE(v.find("a")->array[1].asBool());
    EXPECT_EQ(v.find("a")->array[2].asString(), "x");
    EXPECT_TRUE(v.find("d")->isDict());
    EXPECT_EQ(v.find("zzz"), nullptr);

    // A value with no key before it spoils the whole text: the result is none, not a partly filled
    // dictionary, and the error says why.
    EXPECT_TRUE(parsePropertyList("<plist><dict><integer>1</integer></dict></plist>", &error).isNone());
    EXPECT_FALSE(error.empty());

    Rect r;
    EXPECT_TRUE(parsePlistRect("{{-1.5,2},{3,4}}", r));
    EXPECT_EQ(r, Rect(-1.5f, 2, 3, 4));
    // A rectangle needs both its pairs, so a lone {1,2} is refused.
    EXPECT_FALSE(parsePlistRect("{{1,2}}", r));
}

}  // namespace
