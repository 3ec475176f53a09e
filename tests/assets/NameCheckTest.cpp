// The missing-name check that guards the packaged resources: it must fail the build whenever the
// code or a design table asks for something the folder lacks, and pass when all is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace {

struct CheckResult {
    int status = -1;
    std::string output;
};

CheckResult runCheck(const testenv::TempDir& dir, const std::string& required,
                     const std::string& tableJson = "",
                     const std::string& resources = testenv::testDataDir() + "/assets/resources") {
    testenv::writeFile(dir.file("required.txt"), required);
    std::filesystem::create_directories(dir.file("tables"));
    if (!tableJson.empty()) testenv::writeFile(dir.file("tables/staff.json"), tableJson);
    const testenv::ProgramOutcome run = testenv::runProgram(
        {CASH_PYTHON, CASH_CHECK_NAMES, "--resources", resources, "--required", dir.file("required.txt"),
         "--tables", dir.file("tables"), "--stamp", dir.file("ok.stamp")});
    return {run.status, run.out + run.err};
}

// Test names from the cases' descriptions, spaces made underscores.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.what;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

const char* kEverything =
    "# all of it\n"
    "sheet texture/mini.plist\n"
    "frame coin.png\n"
    "frame avatar/kid.png\n"
    "file fonts/Title Font.ttf\n"
    "file sound/sound-10.mp3\n"
    "file atm.dat\n";

TEST(NameCheck, PassesAndWritesItsStampWhenEveryNameIsPackaged) {
    testenv::TempDir dir;
    const CheckResult run =
        runCheck(dir, kEverything, R"({"staff": [{"avatar": "avatar/kid.png", "name": "Kid"}]})");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.file("ok.stamp")));
}

struct MissingCase {
    const char* what;
    std::string required;
    std::string table;
    std::string reported;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.what;
}

class NameCheckMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(NameCheckMissing, FailsNamesTheGapAndLeavesNoStamp) {
    testenv::TempDir dir;
    const MissingCase& c = GetParam();
    const CheckResult run = runCheck(dir, c.required, c.table);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("ok.stamp")));
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, NameCheckMissing,
    ::testing::Values(
        MissingCase{"frame", std::string(kEverything) + "frame objects/coin8/lightColumn.png\n", "",
                    "frame objects/coin8/lightColumn.png (asked by required.txt)"},
        // A deeper table entry counts as much as a top-level one.
        MissingCase{"table picture", kEverything,
                    R"({"staff": [{"avatars": [{"upgradeAvatar": "avatar/kid-upgrade-1.png"}]}]})",
                    "frame avatar/kid-upgrade-1.png (asked by staff.json)"},
        MissingCase{"sound", std::string(kEverything) + "file sound/sound-14.mp3\n", "",
                    "file sound/sound-14.mp3"},
        // Without its sheet, the frames it would have held are missing too.
        MissingCase{"sheet", "sheet texture/gone.plist\nframe other.png\n", "", "sheet texture/gone.plist"},
        MissingCase{"frame of a missing sheet", "sheet texture/gone.plist\nframe other.png\n", "",
                    "frame other.png"},
        // Two sheets with one frame name: the later sheet would replace the frame in the game.
        MissingCase{"doubled frame", std::string(kEverything) + "sheet texture/dup.plist\n", "",
                    "frame avatar/kid.png is in both texture/mini.plist and texture/dup.plist"}),
    caseName<MissingCase>);

// A resource folder with one sheet holding the given frames (the check reads only the names).
std::string sheetWith(const testenv::TempDir& dir, const std::vector<std::string>& frames) {
    std::filesystem::create_directories(dir.file("res/xhdpi/texture"));
    std::string plist =
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const auto& frame : frames) plist += "<key>" + frame + "</key>\n<dict></dict>\n";
    plist += "</dict>\n</dict>\n</plist>\n";
    testenv::writeFile(dir.file("res/xhdpi/texture/s.plist"), plist);
    return dir.file("res");
}

// Frames numbered by the design tables: a character's frames follow its number of upgrade levels,
// and the achievement pictures follow the achievement list, so a longer table needs more art.
struct PatternCase {
    const char* what;
    std::string required;
    std::string table;
    std::vector<std::string> frames;
    std::string reported;  // empty: the check passes
};

void PrintTo(const PatternCase& c, std::ostream* out) {
    *out << c.what;
}

class NameCheckPatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(NameCheckPatterns, AsksForOneFramePerTableEntry) {
    testenv::TempDir dir;
    const PatternCase& c = GetParam();
    const CheckResult run =
        runCheck(dir, "sheet texture/s.plist\n" + c.required, c.table, sheetWith(dir, c.frames));
    if (c.reported.empty()) {
        EXPECT_EQ(run.status, 0) << run.output;
    } else {
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
    }
}

const char* kTwoLevels =
    R"({"characters": [{"characterId": 1, "avatars": [{"price": "0"}, {"price": "9"}]}]})";
const char* kAchievements = R"({"achievement": [{"achievementID": 0}, {"achievementID": 7}]})";

INSTANTIATE_TEST_SUITE_P(
    Tables, NameCheckPatterns,
    ::testing::Values(PatternCase{"every level drawn",
                                  "avatars 1 kid/kid-%d.png\n",
                                  kTwoLevels,
                                  {"kid/kid-0.png", "kid/kid-1.png"},
                                  ""},
                      PatternCase{"last level missing",
                                  "avatars 1 kid/kid-%d.png\n",
                                  kTwoLevels,
                                  {"kid/kid-0.png"},
                                  "frame kid/kid-1.png (asked by staff.json)"},
                      // A character without a design record still shows its starting look.
                      PatternCase{"no record",
                                  "avatars 4 hacker/hacker-%d.png\n",
                                  kTwoLevels,
                                  {"kid/kid-0.png"},
                                  "frame hacker/hacker-0.png"},
                      PatternCase{"achievement by id",
                                  "achievements achievement/%d.png\n",
                                  kAchievements,
                                  {"achievement/0.png", "achievement/1.png"},
                                  "frame achievement/7.png (asked by staff.json)"},
                      // The large picture on the board is looked up by the list position.
                      PatternCase{"achievement by position",
                                  "achievements achievement/%d.png\n",
                                  kAchievements,
                                  {"achievement/0.png", "achievement/7.png"},
                                  "frame achievement/1.png"},
                      PatternCase{"every achievement drawn",
                                  "achievements achievement/%d.png\n",
                                  kAchievements,
                                  {"achievement/0.png", "achievement/1.png", "achievement/7.png"},
                                  ""}),
    caseName<PatternCase>);

// Art drawn again per language: NAME@CODE.png stands for NAME.png, so it needs the English one
// and its size, and a name drawn for one language is drawn for each.
struct Art {
    std::string name;
    int w, h;
};

struct VariantCase {
    const char* what;
    std::vector<Art> frames;
    std::vector<Art> pictures;  // under xhdpi/special-texture/
    std::string reported;       // empty: the check passes
};

void PrintTo(const VariantCase& c, std::ostream* out) {
    *out << c.what;
}

// The first 24 bytes of a PNG file of that size: all the check reads of a picture.
std::string pngHead(int w, int h) {
    std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) head += char((v >> shift) & 0xff);
    return head;
}

class NameCheckVariants : public ::testing::TestWithParam<VariantCase> {};

TEST_P(NameCheckVariants, WantsTheEnglishArtItsSizeAndEveryLanguage) {
    testenv::TempDir dir;
    const VariantCase& c = GetParam();
    std::filesystem::create_directories(dir.file("res/xhdpi/texture"));
    std::filesystem::create_directories(dir.file("res/xhdpi/special-texture"));
    std::string plist =
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const Art& frame : c.frames)
        plist += "<key>" + frame.name + "</key>\n<dict><key>sourceSize</key><string>{" +
                 std::to_string(frame.w) + "," + std::to_string(frame.h) + "}</string></dict>\n";
    plist += "</dict>\n</dict>\n</plist>\n";
    testenv::writeFile(dir.file("res/xhdpi/texture/s.plist"), plist);
    for (const Art& picture : c.pictures)
        testenv::writeFile(dir.file("res/xhdpi/special-texture/" + picture.name),
                           pngHead(picture.w, picture.h));
    const CheckResult run = runCheck(dir, "sheet texture/s.plist\nvariants de ru\n", "", dir.file("res"));
    if (c.reported.empty()) {
        EXPECT_EQ(run.status, 0) << run.output;
    } else {
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, NameCheckVariants,
    ::testing::Values(
        VariantCase{
            "every language drawn",
            {{"ok.png", 130, 56}, {"ok@de.png", 130, 56}, {"ok@ru.png", 130, 56}, {"plain.png", 8, 8}},
            {{"hint.png", 560, 330}, {"hint@de.png", 560, 330}, {"hint@ru.png", 560, 330}},
            ""},
        // Another suffix is none of the languages' business.
        VariantCase{"other suffix", {{"logo@2x.png", 20, 20}}, {}, ""},
        VariantCase{"no English frame",
                    {{"ok@de.png", 130, 56}, {"ok@ru.png", 130, 56}},
                    {},
                    "frame ok@de.png has no English ok.png"},
        VariantCase{"frame of another size",
                    {{"ok.png", 130, 56}, {"ok@de.png", 150, 56}, {"ok@ru.png", 130, 56}},
                    {},
                    "frame ok@de.png is (150, 56), not the size of ok.png (130, 56)"},
        VariantCase{"frame missing a language",
                    {{"ok.png", 130, 56}, {"ok@de.png", 130, 56}},
                    {},
                    "frame ok.png is drawn for de but not for ru"},
        VariantCase{"picture of another size",
                    {},
                    {{"hint.png", 560, 330}, {"hint@de.png", 560, 330}, {"hint@ru.png", 560, 300}},
                    "picture special-texture/hint@ru.png is (560, 300)"},
        VariantCase{"no English picture",
                    {},
                    {{"hint@de.png", 560, 330}, {"hint@ru.png", 560, 330}},
                    "picture special-texture/hint@de.png has no English special-texture/hint.png"}),
    caseName<VariantCase>);

TEST(NameCheck, RejectsAnUnreadableRequiredList) {
    // An unknown kind, a pattern without its number, a character that is not a number.
    for (const char* bad : {"picture something.png", "avatars 1 kid/kid.png", "avatars kid kid/kid-%d.png",
                            "achievements achievement.png"}) {
        testenv::TempDir dir;
        const CheckResult run = runCheck(dir, std::string("frame coin.png\n") + bad + "\n");
        EXPECT_NE(run.status, 0) << bad;
        EXPECT_NE(run.output.find("required.txt:2"), std::string::npos) << bad << ": " << run.output;
    }
}

}  // namespace
