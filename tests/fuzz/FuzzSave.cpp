// The three save-file parsers on any bytes. Whatever parses must build a text that parses back to
// the same record: a save the game wrote must always load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/SaveCodec.h"
#include "engine/Log.h"

namespace {

// Aborts instead of returning a result, because a crash is how libFuzzer learns that an input
// failed. Unlike assert, it still works in a build with NDEBUG defined.
void check(bool ok) {
    if (!ok) std::abort();
}

// Compares field by field and matches characters by position, so the same characters in another
// order count as different. The sizes are compared first, which keeps b.characters[i] within range
// in the loop.
bool sameGame(const SavedGame& a, const SavedGame& b) {
    if (a.characters.size() != b.characters.size()) return false;
    for (size_t i = 0; i < a.characters.size(); ++i) {
        const SavedCharacter& x = a.characters[i];
        const SavedCharacter& y = b.characters[i];
        if (x.characterId != y.characterId || x.level != y.level || x.upgradeLevel != y.upgradeLevel ||
            x.characterMoney != y.characterMoney || x.upgradeLevelEarn != y.upgradeLevelEarn)
            return false;
    }
    return a.money == b.money && a.fingerLevel == b.fingerLevel &&
           a.fingerUpgradeLevel == b.fingerUpgradeLevel && a.fingerBonusLevel == b.fingerBonusLevel &&
           a.atmBonusLevel == b.atmBonusLevel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;

    // A refused text is a valid outcome and ends its check there; only an accepted one has to
    // survive the trip through build and parse. The second parse fills a fresh object, so a field
    // lost from the built text cannot be hidden by a value left from the first parse.
    SavedGame game;
    if (SaveCodec::parseUserText(text, game)) {
        SavedGame again;
        check(SaveCodec::parseUserText(SaveCodec::buildUserText(game), again));
        check(sameGame(game, again));
    }
    SavedCounter counter;
    if (SaveCodec::parseCounterText(text, counter)) {
        SavedCounter again;
        check(SaveCodec::parseCounterText(SaveCodec::buildCounterText(counter), again));
        check(again.totalMoney == counter.totalMoney && again.touchNumbers == counter.touchNumbers &&
              again.touchMoney == counter.touchMoney);
    }
    std::vector<int> statuses;
    if (SaveCodec::parseStatusText(text, statuses)) {
        std::vector<int> again;
        check(SaveCodec::parseStatusText(SaveCodec::buildStatusText(statuses), again));
        check(again == statuses);
    }
    return 0;
}
