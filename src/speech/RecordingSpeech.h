#pragma once

#include <string>
#include <vector>

#include "speech/SpeechOutput.h"

// Keeps what it is asked to say, for tests; `failOpen` makes it a service that is not there.
class RecordingSpeech : public SpeechOutput {
public:
    struct Said {
        std::string text;
        bool interrupt = false;
        std::string language;
    };

    explicit RecordingSpeech(bool failOpen = false) : failOpen_(failOpen) {}

    bool open() override {
        ++opens_;
        return !failOpen_;
    }
    void say(const std::string& text, bool interrupt) override {
        said_.push_back({text, interrupt, language_});
    }
    void setLanguage(const std::string& code) override { language_ = code; }
    void setReadAloud(bool on) override { readAloud_ = on; }

    const std::vector<Said>& said() const { return said_; }
    void clear() { said_.clear(); }
    int opens() const { return opens_; }
    const std::string& language() const { return language_; }
    bool readAloud() const { return readAloud_; }

private:
    bool failOpen_ = false;
    int opens_ = 0;
    std::vector<Said> said_;
    std::string language_;
    bool readAloud_ = false;
};
