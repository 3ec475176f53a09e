// Uses the game's library the way a parent project would: its headers and code through cash::game.
#include <cstdio>
#include <string>

#include "app/Version.h"
#include "data/FileStore.h"
#include "engine/FileUtils.h"

const char* parentEngineName();

int main() {
    const std::string text = "{\"money\": \"12\"}";
    const bool roundTrip = Utils::decrypt(Utils::encrypt(text)) == text && Utils::encrypt(text) != text;
    std::printf("game %s, scramble %s, absolute %s, beside the %s\n", gameVersion(),
                roundTrip ? "ok" : "broken", engine::FileUtils::isAbsolutePath("/tmp") ? "ok" : "broken",
                parentEngineName());
    return roundTrip ? 0 : 1;
}
