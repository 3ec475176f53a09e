// Sizes the screens' coordinates pin down: where a board places one picture relative to another,
// a frame of the wrong size overlaps its neighbours, leaves its scroll view or misplaces a label.
// Read from the packaged sheets, so a change to the drawings that breaks a layout shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/PropertyList.h"
#include "support/TestEnv.h"

namespace {

struct Size {
    int w = 0;
    int h = 0;
};

std::map<std::string, Size> packagedFrames() {
    std::map<std::string, Size> frames;
    for (const auto& file : std::filesystem::directory_iterator(testenv::resourceDir() + "/xhdpi/texture")) {
        if (file.path().extension() != ".plist") continue;
        const engine::PlistValue sheet = engine::parsePropertyList(testenv::readFile(file.path().string()));
        const engine::PlistValue* table = sheet.find("frames");
        if (!table) continue;
        for (const auto& [name, entry] : table->dict) {
            const engine::PlistValue* source = entry.find("sourceSize");
            engine::Size size;
            if (source && engine::parsePlistSize(source->text, size)) {
                frames[name] = {int(size.width), int(size.height)};
            }
        }
    }
    return frames;
}

struct Rule {
    const char* frame;
    const char* why;
    int minW, maxW, minH, maxH;
};

constexpr int kAny = 100000;

TEST(FrameSizes, FitTheScreenLayouts) {
    ASSERT_TRUE(std::filesystem::is_directory(testenv::resourceDir() + "/xhdpi/texture"))
        << "no packaged sheets";
    const auto frames = packagedFrames();
    const Rule rules[] = {
        // The money text starts at (w / 2 - 30, h / 2 - 3) and is then kept at (143, 26).
        {"money-bar.png", "money text start equals its place", 346, 346, 58, 58},
        // Avatar frames stand 2 apart in slots of 75 (content height 75 n + 16), centred at x 40
        // of a 100-wide column.
        {"character_locked.png", "avatar column slot", 1, 80, 73, 73},
        {"character_locked2.png", "avatar column slot", 1, 80, 73, 73},
        // Three cards of a page centred at 60, 190, 320 of a 380 x 400 view, rows at 300 and 140.
        {"upgrade_locked.png", "six cards in a 380-wide view", 1, 120, 1, 160},
        {"upgrade_selected.png", "six cards in a 380-wide view", 1, 120, 1, 160},
        // Seven achievement cards 110 apart from x 53 in a 770-wide view.
        {"achievement/locked.png", "seven cards in a 770-wide view", 1, 106, 1, 110},
        {"achievement/unlocked_sellected.png", "seven cards in a 770-wide view", 1, 106, 1, 110},
        // OK and Cancel at 125 and 275, the lone OK at 200: the pop-up's middle is 200.
        {"pop-up-bg.png", "buttons symmetric on the pop-up", 400, 400, 1, kAny},
        {"ok-button1.png", "OK and Cancel 150 apart", 1, 150, 1, kAny},
        {"cancel-button1.png", "OK and Cancel 150 apart", 1, 150, 1, kAny},
        // The light column hangs 580 above the coin's centre, so its foot is at the coin.
        {"objects/coin7/lightColumn.png", "column foot at the coin", 1, kAny, 1160, 1160},
        {"objects/coin8/lightColumn.png", "column foot at the coin", 1, kAny, 1160, 1160},
        // The wait bar starts at 170 and the clock ends at 476 on the upgrade board.
        {"process_bar_down.png", "wait bar ends under the clock", 306, 306, 1, kAny},
        // The fill sits at the frame's centre and must not stick out of it.
        {"process_bar_up.png", "fill inside its frame", 1, 306, 1, kAny},
        {"volum_bar2.png", "fill inside its frame", 1, 300, 1, kAny},
        {"volum_bar1.png", "slider from 152 inside the 540-wide options board", 1, 540 - 152 - 20, 1, kAny},
        // Centred at x 100 on the statistics board, inside its rim.
        {"facebook-share.png", "share button inside the board", 1, 170, 1, kAny},
    };
    for (const Rule& rule : rules) {
        const auto it = frames.find(rule.frame);
        ASSERT_NE(it, frames.end()) << rule.frame;
        const Size size = it->second;
        EXPECT_TRUE(size.w >= rule.minW && size.w <= rule.maxW && size.h >= rule.minH && size.h <= rule.maxH)
            << rule.frame << " is " << size.w << " x " << size.h << ": " << rule.why;
    }
}

}  // namespace
