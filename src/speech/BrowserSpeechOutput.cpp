#include "speech/BrowserSpeechOutput.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

// clang-format off
EM_JS(int, cashSpeechOpen, (), {
    return document.getElementById("speech") ? 1 : 0;
});

// The region keeps the last few texts, each its own paragraph, so a screen reader that is still
// reading one hears the next after it; an interrupting text replaces them all.
EM_JS(void, cashSpeechSay, (const char* text, int interrupt, const char* language, int aloud), {
    const said = UTF8ToString(text);
    const lang = UTF8ToString(language);
    const region = document.getElementById("speech");
    if (region) {
        region.lang = lang;
        if (interrupt) region.textContent = "";
        const line = document.createElement("p");
        line.textContent = said;
        region.appendChild(line);
        while (region.childElementCount > 4) region.removeChild(region.firstElementChild);
    }
    if (aloud && typeof speechSynthesis !== "undefined" && typeof SpeechSynthesisUtterance === "function") {
        if (interrupt) speechSynthesis.cancel();
        const utterance = new SpeechSynthesisUtterance(said);
        utterance.lang = lang;
        speechSynthesis.speak(utterance);
    }
});
// clang-format on

bool BrowserSpeechOutput::open() {
    return cashSpeechOpen() != 0;
}

void BrowserSpeechOutput::say(const std::string& text, bool interrupt) {
    if (text.empty()) return;
    cashSpeechSay(text.c_str(), interrupt ? 1 : 0, language_.c_str(), readAloud_ ? 1 : 0);
}

void BrowserSpeechOutput::setLanguage(const std::string& code) {
    language_ = code;
}

#else

bool BrowserSpeechOutput::open() {
    return false;
}
void BrowserSpeechOutput::say(const std::string&, bool) {}
void BrowserSpeechOutput::setLanguage(const std::string& code) {
    language_ = code;
}

#endif
