#pragma once

#include <string>

// Where the game's spoken texts go: the desktop's speech service, or the page's live region that
// the browser's screen reader reads. One object per run, opened on first use.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;

    // Connects to whatever speaks; false when nothing will (the texts said after are dropped).
    virtual bool open() = 0;
    // Says the text; interrupt cuts off what is still being said, else it waits its turn.
    virtual void say(const std::string& text, bool interrupt) = 0;
    // The language of the texts to come, as a code ("de").
    virtual void setLanguage(const std::string& code) = 0;
    // The browser's own voice as well as the screen reader; nothing elsewhere.
    virtual void setReadAloud(bool on) { (void)on; }
};
