// The drawings are written by a script and committed; these tests keep the two in step and keep
// the words drawn into buttons and tags on their faces, in English and in every other language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TestEnv.h"
#include "text/Catalogue.h"

namespace {

struct ScriptRun {
    int status = -1;
    std::string output;
};

// Runs Python with the art script importable, leaving no compiled copy behind in the source tree.
ScriptRun python(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), CASH_PYTHON);
    const testenv::ProgramOutcome run = testenv::runProgram(
        std::move(arguments), {{"PYTHONPATH", CASH_ART_DIR}, {"PYTHONDONTWRITEBYTECODE", "1"}});
    return {run.status, run.out + run.err};
}

std::vector<std::string> script(const std::string& folder, const char* option = nullptr) {
    std::vector<std::string> arguments{folder + "/generate.py"};
    if (option) arguments.push_back(option);
    return arguments;
}

// A change to the script that was not run, or run without committing its output, shows here
// rather than as art that silently differs between checkouts.
TEST(ArtGenerator, CommittedDrawingsAreWhatTheScriptDraws) {
    const ScriptRun run = python(script(CASH_ART_DIR, "--check"));
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(ArtGenerator, RefusesACaptionWiderThanItsButtonOrTag) {
    struct Case {
        const char* call;
        bool fits;
    };
    for (const Case& c : {
             Case{"button(260, 70, '#4361ee', 'PURCHASE UPGRADE', size=22)", false},
             Case{"button(260, 70, '#4361ee', 'PURCHASE UPGRADE', size=19)", true},
             Case{"button(130, 46, '#06d6a0', 'SKIP THE WAITING TIME', size=17)", false},
             Case{"tag(104, 28, '#6c757d', 'NOT YET AVAILABLE')", false},
             Case{"tag(104, 28, '#4361ee', 'PURCHASED')", true},
         }) {
        const ScriptRun run = python({"-c", std::string("import generate; generate.") + c.call});
        EXPECT_EQ(run.status == 0, c.fits) << c.call << ": " << run.output;
        if (!c.fits) {
            EXPECT_NE(run.output.find("wide at size"), std::string::npos) << run.output;
        }
    }
}

// The build re-renders a drawing when its file is newer than its picture, so a run of the script
// must leave unchanged drawings untouched, and must take away the ones it no longer draws.
TEST(ArtGenerator, RewritesOnlyTheDrawingsThatChanged) {
    namespace fs = std::filesystem;
    testenv::TempDir dir;
    fs::create_directories(dir.file("art"));
    fs::copy_file(std::string(CASH_ART_DIR) + "/generate.py", dir.file("art/generate.py"));
    fs::copy(std::string(CASH_ART_DIR) + "/../tables", dir.file("tables"), fs::copy_options::recursive);
    const std::string art = dir.file("art");
    ASSERT_EQ(python(script(art)).status, 0);

    const std::string kept = dir.file("art/gui/locked-tag.svg");
    const std::string edited = dir.file("art/gui/avainable-tag.svg");
    const std::string stray = dir.file("art/gui/old/dropped.svg");
    const auto old = fs::last_write_time(kept) - std::chrono::hours(1);
    fs::last_write_time(kept, old);
    testenv::writeFile(edited, "<svg/>");
    fs::last_write_time(edited, old);
    fs::create_directories(dir.file("art/gui/old"));
    testenv::writeFile(stray, "<svg/>");

    const ScriptRun run = python(script(art));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(fs::last_write_time(kept), old);
    EXPECT_NE(testenv::readFile(edited), "<svg/>");
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_FALSE(fs::exists(dir.file("art/gui/old")));
    EXPECT_EQ(python(script(art, "--check")).status, 0);
}

// The texts of a drawing's text elements, in order, and its size ("540x420").
struct Drawing {
    std::string size;
    std::vector<std::string> texts;
};

Drawing readDrawing(const std::string& path) {
    const std::string svg = testenv::readFile(path);
    Drawing drawing;
    std::smatch head;
    if (std::regex_search(svg, head, std::regex(R"re(<svg [^>]*width="([0-9.]+)" height="([0-9.]+)")re")))
        drawing.size = head[1].str() + "x" + head[2].str();
    const std::regex text("<text [^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
        std::string words = (*it)[1].str();
        for (const auto& [escaped, plain] :
             {std::pair<std::string, std::string>{"&lt;", "<"}, {"&amp;", "&"}})
            for (size_t at; (at = words.find(escaped)) != std::string::npos;)
                words.replace(at, escaped.size(), plain);
        drawing.texts.push_back(words);
    }
    return drawing;
}

// Words as the catalogues take them from the drawings: two letters or more ("$" and "+1" are
// pictures, the same in every language).
bool holdsWords(const std::string& text) {
    int letters = 0;
    for (unsigned char c : text) letters += std::isalpha(c) ? 1 : 0;
    return letters >= 2;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// Every drawing with words is drawn in every other language, in the English drawing's size, with
// the catalogue's words in place of the English ones (one of them broken in two lines at most),
// and with nothing else changed in its texts.
TEST(ArtGenerator, EachLanguageDrawsEveryDrawingWithWordsInItsCataloguesWords) {
    const ScriptRun listed = python(script(CASH_ART_DIR, "--worded"));
    ASSERT_EQ(listed.status, 0) << listed.output;
    const std::vector<std::string> worded = lines(listed.output);
    // The buttons, tags, titles, machine signs and pictures the players read.
    for (const char* name :
         {"gui/level-up-button1.svg", "gui/locked-tag.svg", "gui/option_bg.svg", "popup/cancel-button2.svg",
          "popup/buttons/pauseBoard.svg", "atm/atm/atm-5.svg", "pictures/first-tap-hint.svg"})
        EXPECT_NE(std::find(worded.begin(), worded.end(), name), worded.end()) << name;
    // The game's name is the same in every language.
    EXPECT_EQ(std::find(worded.begin(), worded.end(), "game/logo.svg"), worded.end());

    for (const char* language : {"de", "fr", "es", "ru"}) {
        SCOPED_TRACE(language);
        testenv::TempDir out;
        const ScriptRun run =
            python({std::string(CASH_ART_DIR) + "/generate.py", "--language", language, "--catalogue",
                    std::string(CASH_I18N_DIR) + "/" + language + ".po", "--out", out.path()});
        ASSERT_EQ(run.status, 0) << run.output;
        Catalogue catalogue;
        const std::string mo = testenv::readFile(testenv::resourceDir() + "/i18n/" + language + ".mo");
        ASSERT_TRUE(catalogue.load(std::vector<unsigned char>(mo.begin(), mo.end())));

        std::set<std::string> drawn;
        for (const auto& file : std::filesystem::recursive_directory_iterator(out.path()))
            if (file.is_regular_file())
                drawn.insert(std::filesystem::relative(file.path(), out.path()).string());
        EXPECT_EQ(drawn, std::set<std::string>(worded.begin(), worded.end()));

        for (const std::string& name : worded) {
            SCOPED_TRACE(name);
            const Drawing english = readDrawing(std::string(CASH_ART_DIR) + "/" + name);
            const Drawing translated = readDrawing(out.file(name));
            EXPECT_EQ(translated.size, english.size);
            size_t at = 0;
            bool anyWords = false;
            for (const std::string& text : english.texts) {
                ASSERT_LT(at, translated.texts.size()) << "no text for '" << text << "'";
                if (!holdsWords(text)) {
                    EXPECT_EQ(translated.texts[at++], text);
                    continue;
                }
                anyWords = true;
                const std::string* words = catalogue.find("picture", text);
                ASSERT_NE(words, nullptr) << text;
                std::string shown = translated.texts[at++];
                if (shown != *words && at < translated.texts.size()) shown += " " + translated.texts[at++];
                EXPECT_EQ(shown, *words) << "for '" << text << "'";
            }
            EXPECT_EQ(at, translated.texts.size());
            EXPECT_TRUE(anyWords);
        }
    }
}

// How a translation is fitted into the room its English had: as it is when it fits, smaller when
// it is longer, in two lines on a button where one would be too small, and never smaller than
// can be read: such a translation, a letter the font lacks or a missing one stops the build.
TEST(ArtGenerator, FitsATranslationIntoTheEnglishRoomOrStopsNamingIt) {
    struct Case {
        const char* english;
        const char* translation;
        const char* call;
        const char* expected;  // in the drawing, or in the error
        bool drawn;
    };
    for (const Case& c : {
             Case{"SKIP TIME", "PASSER", "button(130, 46, '#06d6a0', g.words('SKIP TIME'), size=17)",
                  "font-size=\"17\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#ffffff\"", true},
             Case{"SKIP TIME", "ÜBERSPRINGEN", "button(130, 46, '#06d6a0', g.words('SKIP TIME'), size=17)",
                  "font-size=\"12.0\"", true},
             Case{"LEVEL UP", "GANZ LANGE BESCHRIFTUNG",
                  "button(260, 70, '#57cc04', g.words('LEVEL UP'), size=30)", ">GANZ LANGE</text>", true},
             Case{"LOCKED", "EINE VIEL ZU LANGE AUFSCHRIFT", "tag(104, 28, '#6c757d', g.words('LOCKED'))",
                  "shorten it in the xx catalogue", false},
             Case{"OK", "\u597d", "button(130, 56, '#57cc04', g.words('OK'), size=26)", "has no glyph",
                  false},
             Case{"CANCEL", "", "button(130, 56, '#ef476f', g.words('CANCEL'), size=20)",
                  "no translation of 'CANCEL'", false},
         }) {
        SCOPED_TRACE(c.translation);
        const std::string code = std::string("import generate as g; g.LANGUAGE = 'xx'; g.WORDS = {'") +
                                 c.english + "': '" + c.translation + "'}; print(g." + c.call + ".text())";
        const ScriptRun run = python({"-c", code});
        EXPECT_EQ(run.status == 0, c.drawn) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}

}  // namespace
