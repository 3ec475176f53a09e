#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace {

// The build's catalogue check, run on small fixtures the way the build runs it on the game.
class CatalogueCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        write("cash-clicker.pot",
              "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
              "msgid \"Start game\"\nmsgstr \"\"\n\n"
              "msgid \"{count} level\"\nmsgid_plural \"{count} levels\"\nmsgstr[0] \"\"\nmsgstr[1] \"\"\n\n"
              "msgctxt \"staff name\"\nmsgid \"Grandma\"\nmsgstr \"\"\n\n");
    }
    std::string po(const std::string& header, const std::string& body) {
        return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Plural-Forms: " +
               header + "\\n\"\n\n" + body;
    }
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir_.file(name)).parent_path());
        testenv::writeFile(dir_.file(name), text);
    }
    testenv::ProgramOutcome check(const std::vector<std::string>& more) {
        std::vector<std::string> argv = {CASH_PYTHON, std::string(CASH_I18N_SOURCE_DIR) + "/catalogues.py",
                                         "check", "--template", dir_.file("cash-clicker.pot")};
        argv.insert(argv.end(), more.begin(), more.end());
        return testenv::runProgram(argv);
    }
    testenv::TempDir dir_;
};

const char* const GOOD_DE =
    "msgid \"Start game\"\nmsgstr \"Spiel starten\"\n\n"
    "msgid \"{count} level\"\nmsgid_plural \"{count} levels\"\nmsgstr[0] \"{count} Stufe\"\nmsgstr[1] "
    "\"{count} "
    "Stufen\"\n\n"
    "msgctxt \"staff name\"\nmsgid \"Grandma\"\nmsgstr \"Oma\"\n\n";

TEST_F(CatalogueCheckTest, ACompleteCatalogueAndMarkedTextsPass) {
    write("de.po", po("nplurals=2; plural=(n != 1);", GOOD_DE));
    write("src/Home.cpp",
          "void show() { label(tr(\"Start game\")); count(trn(\"{count} level\", \"{count} levels\", n)); "
          "name(trc(\"staff name\", record->getName())); }\n");
    const auto outcome = check({"--po", dir_.file("de.po"), "--sources", dir_.file("src")});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
}

TEST_F(CatalogueCheckTest, EveryGapIsListed) {
    write("de.po",
          po("nplurals=2; plural=(n != 1);",
             "msgid \"{count} level\"\nmsgid_plural \"{count} levels\"\nmsgstr[0] \"{Anzahl} Stufe\"\n"
             "msgstr[1] \"{count} Stufen\"\n\n"
             "#, fuzzy\nmsgctxt \"staff name\"\nmsgid \"Grandma\"\nmsgstr \"Oma\"\n\n"));
    write("ru.po", po("nplurals=2; plural=(n != 1);", GOOD_DE));
    write("src/Home.cpp",
          "const char* ROWS[] = {trMark(\"Money in bank:\")};\nvoid show() { label(tr(\"Brand new\")); }\n");
    // The save files' code marks its messages its own way.
    write("src/data/Bundle.cpp",
          "const char* const TOO_LONG = textMark(\"Too long.\");\n"
          "PlayerText damaged() { return PlayerText(\"{file} is damaged\").with(\"file\", name); }\n");
    write("web/app.js", "notice(pageText('Play here'));\n");
    write(
        "tables/character.json",
        R"({"characters": [{"name": "Grandma"}, {"name": "Kid", "avatars": [{"caption": "Lemonade Kid"}]}]})");
    for (const char* table : {"fingers.json", "atm.json", "achievement.json"}) {
        write(std::string("tables/") + table, "{}");
    }
    write("art/button.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>LEVEL UP</text><text>$</text></svg>");
    const auto outcome =
        check({"--po", dir_.file("de.po"), "--po", dir_.file("ru.po"), "--sources", dir_.file("src"),
               "--tables", dir_.file("tables"), "--art", dir_.file("art"), "--web", dir_.file("web")});
    EXPECT_EQ(outcome.status, 1);
    for (const char* line : {
             "the template lacks \"Brand new\"",
             "the template lacks \"Money in bank:\"",
             "the template lacks \"Kid\" (staff name)",
             "the template lacks \"Lemonade Kid\" (staff look)",
             "the template lacks \"LEVEL UP\" (picture)",
             "the template lacks \"Too long.\"",
             "the template lacks \"{file} is damaged\"",
             "the template lacks \"Play here\"",
             "de lacks a translation of \"Start game\"",
             "de lacks a translation of \"Grandma\" (staff name)",
             "de: the placeholders of \"{count} level\" differ: {Anzahl} Stufe",
             "ru: Plural-Forms must give nplurals=3",
             "ru lacks a translation of \"{count} level\"",
         }) {
        EXPECT_NE(outcome.err.find(line), std::string::npos) << line << "\n" << outcome.err;
    }
    EXPECT_EQ(outcome.err.find("\"$\""), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("lacks \"Grandma\""), std::string::npos) << outcome.err;
}

// The browser's page gets its own texts, and only those, in each language that has them.
TEST_F(CatalogueCheckTest, ThePageGetsItsTextsInEveryLanguage) {
    write("de.po", po("nplurals=2; plural=(n != 1);",
                      std::string(GOOD_DE) + "msgid \"Play here\"\nmsgstr \"Hier spielen\"\n\n"
                                             "#, fuzzy\nmsgid \"Loading\"\nmsgstr \"Lädt\"\n\n"));
    write("web/app.js", "notice(pageText('Play here'), pageText('Loading'));\n");
    const std::vector<std::string> argv = {CASH_PYTHON,
                                           std::string(CASH_I18N_SOURCE_DIR) + "/catalogues.py",
                                           "page",
                                           "--template",
                                           dir_.file("cash-clicker.pot"),
                                           "--po",
                                           dir_.file("de.po"),
                                           "--web",
                                           dir_.file("web"),
                                           "--output",
                                           dir_.file("words.js")};
    const auto outcome = testenv::runProgram(argv);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string words = testenv::readFile(dir_.file("words.js"));
    EXPECT_NE(words.find("window.cashWords = {"), std::string::npos) << words;
    EXPECT_NE(words.find("\"Play here\": \"Hier spielen\""), std::string::npos) << words;
    // A text the page does not show, and one whose translation is not settled, stay out.
    EXPECT_EQ(words.find("Spiel starten"), std::string::npos) << words;
    EXPECT_EQ(words.find("Lädt"), std::string::npos) << words;
}

}  // namespace
