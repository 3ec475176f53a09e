#pragma once

#include <string>

#include "speech/SpeechOutput.h"

// The page's voice: a live region the browser's screen reader reads as its text changes, and,
// when the player asks for it, the browser's own speech synthesis besides.
class BrowserSpeechOutput : public SpeechOutput {
public:
    bool open() override;
    void say(const std::string& text, bool interrupt) override;
    void setLanguage(const std::string& code) override;
    void setReadAloud(bool on) override { readAloud_ = on; }

private:
    std::string language_ = "en";
    bool readAloud_ = false;
};
