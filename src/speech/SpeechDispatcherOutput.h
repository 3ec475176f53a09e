#pragma once

#include <string>

#include "speech/SpeechOutput.h"

// The desktop's voice: speech-dispatcher through its client library. The connection is made on
// open(), never before, so a player who leaves speech off never starts the service.
class SpeechDispatcherOutput : public SpeechOutput {
public:
    // socket: the service's socket; empty for the one the desktop session uses, which is started
    // when it is not yet running.
    explicit SpeechDispatcherOutput(std::string socket = {});
    ~SpeechDispatcherOutput() override;

    bool open() override;
    void say(const std::string& text, bool interrupt) override;
    void setLanguage(const std::string& code) override;

    // Why open() failed, as the library said it.
    const std::string& getError() const { return error_; }

private:
    std::string socket_;
    std::string error_;
    std::string language_;
    // The library's connection (its type is an unnamed struct, which no header can name ahead).
    void* connection_ = nullptr;
};
