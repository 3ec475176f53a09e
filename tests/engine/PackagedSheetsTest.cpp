/*
 * Loads every property list in the packaged texture folder through the frame cache and checks its
 * frames against the sheet's own listing and its texture's pixels. The fixture first points file
 * lookup at the packaged resources, then the folder is listed from disk, so a newly packed sheet
 * is covered without editing the test. Each sheet is parsed a second time for its frame names,
 * because the cache is only asked for one name at a time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "VisualFixture.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

// The sheets the build packed, read the way the game reads them: from the packaged resource
// folder, through the frame cache.
class PackagedSheetsTest : public VisualTest {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        FileUtils::getInstance()->setResourceRoot(testenv::resourceDir());
        FileUtils::getInstance()->setSearchPaths({"xhdpi"});
    }
};

// Names are relative to the search path: xhdpi/texture/a.plist becomes texture/a.plist. A missing
// folder gives an empty list, which fails the test's size check with a message instead of throwing
// from the iterator.
std::vector<std::string> packagedSheets() {
    std::vector<std::string> names;
    const std::filesystem::path folder = std::filesystem::path(testenv::resourceDir()) / "xhdpi" / "texture";
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".plist")
            names.push_back("texture/" + entry.path().filename().string());
    // Directory order is unspecified; sorting keeps runs comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// The frame names a sheet lists.
std::vector<std::string> frameNamesIn(const PlistValue& sheet) {
    std::vector<std::string> names;
    if (const PlistValue* frames = sheet.find("frames"))
        for (const auto& entry : frames->dict) names.push_back(entry.first);
    return names;
}

// Scans half-open ranges, so a rect from 0 to 8 reads pixels 0 to 7, and stops at the first pixel
// with any alpha. An empty rect yields false.
bool anyPixelShows(Texture* texture, const Rect& rect) {
    for (int y = int(rect.getMinY()); y < int(rect.getMaxY()); ++y)
        for (int x = int(rect.getMinX()); x < int(rect.getMaxX()); ++x)
            if (texture->getPixel(x, y).a > 0) return true;
    return false;
}

TEST_F(PackagedSheetsTest, EveryFrameOfEverySheetLoadsWithASaneSize) {
    const auto sheets = packagedSheets();
    // The eight sheets the game loads at launch.
    ASSERT_GE(sheets.size(), 8u) << "no packaged sheets under " << testenv::resourceDir();
    auto* cache = SpriteFrameCache::getInstance();
    for (const std::string& sheet : sheets) {
        SCOPED_TRACE(sheet);
        // A fresh capture for each sheet, made before loading, ties any logged line to that sheet.
        LogCapture log;
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet));
        // Nothing skipped: no rotated, broken or out-of-bounds frame.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();

        const PlistValue root = parsePropertyList(FileUtils::getInstance()->getStringFromFile(
            FileUtils::getInstance()->fullPathForFilename(sheet)));
        const auto names = frameNamesIn(root);
        Size declared;
        const PlistValue* metadata = root.find("metadata");
        const PlistValue* size = metadata ? metadata->find("size") : nullptr;
        // Stays false when the size is absent or does not parse, and the texture comparison below
        // is then skipped.
        const bool haveDeclared = size && parsePlistSize(size->asString(), declared);
        ASSERT_FALSE(names.empty());
        Texture* texture = nullptr;
        // Holds the frames already checked in this sheet, so each pair is compared once.
        std::vector<std::pair<std::string, Rect>> placed;
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            SpriteFrame* frame = cache->findSpriteFrame(name);
            ASSERT_NE(frame, nullptr);
            if (!texture) {
                texture = frame->getTexture();
                // A picture left over from an older packing would not match its frame table.
                if (haveDeclared) {
                    EXPECT_EQ(texture->getContentSize(), declared);
                }
            }
            EXPECT_EQ(frame->getTexture(), texture) << "one texture per sheet";
            const Rect& rect = frame->getRect();
            const Size& full = frame->getOriginalSize();
            const Vec2& offset = frame->getOffset();
            EXPECT_GE(rect.size.width, 1);
            EXPECT_GE(rect.size.height, 1);
            // Nothing the game shows is larger than twice the 960 x 640 design area.
            EXPECT_LE(full.width, 1920);
            EXPECT_LE(full.height, 1280);
            // The trimmed part lies inside the untrimmed picture.
            EXPECT_LE(rect.size.width, full.width);
            EXPECT_LE(rect.size.height, full.height);
            // Trimming 100 down to 60 leaves 40 spare, so the centre can shift by at most 20; the
            // extra half allows for odd differences.
            EXPECT_LE(std::abs(offset.x), (full.width - rect.size.width) / 2 + 0.5f);
            EXPECT_LE(std::abs(offset.y), (full.height - rect.size.height) / 2 + 0.5f);
            EXPECT_TRUE(anyPixelShows(frame->getTexture(), rect)) << "the frame is blank";
            // Strict comparisons let frames share an edge: spans 0 to 8 and 8 to 16 do not
            // overlap.
            for (const auto& [other, otherRect] : placed)
                EXPECT_FALSE(rect.getMinX() < otherRect.getMaxX() && otherRect.getMinX() < rect.getMaxX() &&
                             rect.getMinY() < otherRect.getMaxY() && otherRect.getMinY() < rect.getMaxY())
                    << "overlaps " << other;
            placed.emplace_back(name, rect);
        }
    }
}

}  // namespace
