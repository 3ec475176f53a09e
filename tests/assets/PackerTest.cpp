// The sheet packer: every frame must come out whole, where its frame table says, without
// touching its neighbours, because the game cuts its sprites from those rectangles.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/PropertyList.h"
#include "support/TestEnv.h"

namespace {

// The bytes lie row by row, four per pixel with no padding, so rgba holds w * h * 4 of them and w
// * 4 is the row stride handed to the PNG writer.
struct Picture {
    std::string name;
    int w, h;
    std::vector<uint8_t> rgba;
};

// Every pixel differs from its neighbours, so a shifted or clipped copy cannot pass.
Picture makePicture(const std::string& name, int w, int h, uint8_t seed) {
    // Sums wrap at 256 through the uint8_t casts: with seed 120 the red at x 20 is 120 + 140 =
    // 260, stored as 4. A step right still moves red by 7 and a step down moves green by 13, so
    // neighbours stay distinct after the wrap.
    Picture p{name, w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.rgba.insert(p.rgba.end(),
                          {uint8_t(seed + x * 7), uint8_t(seed + y * 13), uint8_t(x * y), uint8_t(255 - x)});
    return p;
}

struct Rect {
    int x, y, w, h;
};

// A frame whose rectangle is absent or does not parse is left out, and a sheet without a frame
// table gives an empty map. Callers therefore compare the count before they trust the lookup.
std::map<std::string, Rect> readFrames(const std::string& plist) {
    std::map<std::string, Rect> frames;
    const engine::PlistValue sheet = engine::parsePropertyList(plist);
    const engine::PlistValue* table = sheet.find("frames");
    if (!table) return frames;
    for (const auto& [name, entry] : table->dict) {
        const engine::PlistValue* frame = entry.find("frame");
        engine::Rect r;
        if (frame && engine::parsePlistRect(frame->text, r)) {
            frames[name] = {int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)};
        }
    }
    return frames;
}

#ifdef CASH_PACK_TOOL

// Each line of the list is a frame name, a tab and a picture path. The result is the raw status of
// std::system, good only for comparing with 0. Paths go to the shell in single quotes, so they
// must not contain one themselves.
int pack(const testenv::TempDir& dir, const std::string& list) {
    testenv::writeFile(dir.file("list.txt"), list);
    const std::string command = std::string("'") + CASH_PACK_TOOL + "' sheet '" + dir.file("list.txt") +
                                "' '" + dir.file("out/sheet.png") + "' '" + dir.file("out/sheet.plist") +
                                "' '" + dir.file("out/contact.png") +
                                "' /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf test 2>/dev/null";
    return std::system(command.c_str());
}

TEST(Packer, PutsEveryFrameWholeAtItsListedRectangleWithoutOverlap) {
    testenv::TempDir dir;
    const std::vector<Picture> pictures = {
        makePicture("wide.png", 70, 3, 10), makePicture("sub/tall.png", 5, 90, 40),
        makePicture("one.png", 1, 1, 90), makePicture("sq.png", 33, 33, 120)};
    std::string list;
    for (const auto& p : pictures) {
        // The list's length so far serves as a unique file name: the first is 0.png, and every
        // line added makes the next number larger. It also keeps the slash of sub/tall.png out of
        // the path on disk.
        const std::string file = dir.file(std::to_string(list.size()) + ".png");
        ASSERT_TRUE(stbi_write_png(file.c_str(), p.w, p.h, 4, p.rgba.data(), p.w * 4));
        list += p.name + "\t" + file + "\n";
    }
    ASSERT_EQ(pack(dir, list), 0);

    const auto frames = readFrames(testenv::readFile(dir.file("out/sheet.plist")));
    ASSERT_EQ(frames.size(), pictures.size());
    int sw = 0, sh = 0, channels = 0;
    // Asking for 4 channels makes stb expand the pixels to RGBA whatever the PNG stores, which the
    // index arithmetic below relies on.
    uint8_t* sheet = stbi_load(dir.file("out/sheet.png").c_str(), &sw, &sh, &channels, 4);
    ASSERT_NE(sheet, nullptr);
    for (const auto& p : pictures) {
        ASSERT_TRUE(frames.count(p.name)) << p.name;
        const Rect r = frames.at(p.name);
        EXPECT_EQ(r.w, p.w) << p.name;
        EXPECT_EQ(r.h, p.h) << p.name;
        // These two must stop the test rather than just report, since the pixel loop would
        // otherwise read past the sheet's buffer.
        ASSERT_LE(r.x + r.w, sw) << p.name;
        ASSERT_LE(r.y + r.h, sh) << p.name;
        // For a frame at (10, 5) in a sheet 100 wide, its pixel (2, 1) starts at byte ((5 + 1) *
        // 100 + 10 + 2) * 4 = 2448.
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(sheet[((r.y + y) * sw + r.x + x) * 4 + c], p.rgba[(y * p.w + x) * 4 + c])
                        << p.name << " at " << x << "," << y;
        for (const auto& [other, o] : frames) {
            if (other == p.name) continue;
            // Right and bottom edges are exclusive, so touching frames count as apart: one at x 0
            // with width 70 may have a neighbour at x 70.
            const bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
            EXPECT_TRUE(apart) << p.name << " overlaps " << other;
        }
    }
    stbi_image_free(sheet);
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/contact.png")));
}

TEST(Packer, FailsOnAListedPictureThatIsMissing) {
    testenv::TempDir dir;
    EXPECT_NE(pack(dir, "ghost.png\t" + dir.file("nowhere.png") + "\n"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/sheet.plist")));
}

TEST(Packer, RefusesFramesThatCannotFitTheLargestSheet) {
    testenv::TempDir dir;
    // One pixel high, so only the width can be the reason for the refusal.
    const Picture huge = makePicture("huge.png", 4097, 1, 0);
    ASSERT_TRUE(
        stbi_write_png(dir.file("huge.png").c_str(), huge.w, huge.h, 4, huge.rgba.data(), huge.w * 4));
    EXPECT_NE(pack(dir, "huge.png\t" + dir.file("huge.png") + "\n"), 0);
}

#endif

}  // namespace
