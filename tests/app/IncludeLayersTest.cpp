#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of src/ each may include, besides itself: every include points down,
// app -> screens -> model -> {data, world, sound, bridge, orbix} -> {numeric, engine}; the texts in
// the player's language (text) sit beside model, below screens, and so does the game's voice (speech),
// which the screens and the controller talk through.
const std::map<std::string, std::set<std::string>> MAY_INCLUDE = {
    {"app",
     {"screens", "speech", "text", "model", "data", "world", "sound", "bridge", "orbix", "numeric",
      "engine"}},
    {"screens",
     {"speech", "text", "model", "data", "world", "sound", "bridge", "orbix", "numeric", "engine"}},
    {"model", {"data", "world", "sound", "bridge", "orbix", "numeric", "engine"}},
    {"data", {"numeric", "engine"}},
    {"world", {"numeric", "engine"}},
    // The sound queue keeps its playing effects in the event framework's fixed-size map.
    {"sound", {"orbix", "numeric", "engine"}},
    {"bridge", {"numeric", "engine"}},
    {"orbix", {"engine"}},
    {"numeric", {"engine"}},
    {"text", {"numeric", "engine"}},
    {"speech", {"engine"}},
};

// "src/data/AtmBonus.h:6 includes model/BigNumber.h" for every include of a game folder that
// its folder may not use, and for every folder the table does not know.
std::vector<std::string> includesAgainstTheLayers(const fs::path& src) {
    const std::regex include(R"re(^\s*#\s*include\s*"(([a-z]+)/[^"]*)")re");
    std::vector<std::string> wrong;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string folder = fs::relative(entry.path(), src).begin()->string();
        if (folder == entry.path().filename()) continue;  // the build file at the top
        const auto allowed = MAY_INCLUDE.find(folder);
        if (allowed == MAY_INCLUDE.end()) {
            wrong.push_back("src/" + folder + " is not in the layer table");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string target = match[2];
            if (target == folder || allowed->second.count(target)) continue;
            // Only the game's folders and the engine's count; other roots are libraries.
            if (target != "engine" && !MAY_INCLUDE.count(target)) continue;
            wrong.push_back(fs::relative(entry.path(), src.parent_path()).string() + ":" +
                            std::to_string(number) + " includes " + match[1].str());
        }
    }
    return wrong;
}

TEST(IncludeLayersTest, EveryIncludeOfTheGamePointsDownTheLayers) {
    EXPECT_EQ(includesAgainstTheLayers(fs::path(CASH_SOURCE_DIR) / "src"), std::vector<std::string>{});
}

}  // namespace
