#include "speech/Speech.h"

#include <utility>

#include "engine/Log.h"
#include "speech/BrowserSpeechOutput.h"
#include "speech/SpeechDispatcherOutput.h"

namespace {

Speech* instance = nullptr;

Speech::Maker& maker() {
    static Speech::Maker made;
    return made;
}

}  // namespace

Speech* Speech::getInstance() {
    if (!instance) instance = new Speech();
    return instance;
}

void Speech::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void Speech::setMaker(Maker make) {
    maker() = std::move(make);
}

std::unique_ptr<SpeechOutput> Speech::makePlatformOutput() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserSpeechOutput>();
#else
    return std::make_unique<SpeechDispatcherOutput>();
#endif
}

void Speech::setReadAloud(bool on) {
    readAloud_ = on;
    if (output_) output_->setReadAloud(on);
}

void Speech::setLanguage(const std::string& code) {
    if (code == language_) return;
    language_ = code;
    if (output_) output_->setLanguage(code);
}

bool Speech::ready() {
    if (output_) return true;
    if (unavailable_) return false;
    output_ = maker() ? maker()() : makePlatformOutput();
    if (output_) {
        if (!language_.empty()) output_->setLanguage(language_);
        output_->setReadAloud(readAloud_);
    }
    bool opened = output_ && output_->open();
    if (!opened) {
        std::string why = "no output";
#ifndef __EMSCRIPTEN__
        if (auto* desktop = dynamic_cast<SpeechDispatcherOutput*>(output_.get())) why = desktop->getError();
#endif
        engine::log("Speech: unavailable (%s); the game goes on without it", why.c_str());
        output_.reset();
        unavailable_ = true;
        noticePending_ = true;
    }
    return opened;
}

void Speech::say(const std::string& text, bool interrupt) {
    if (!enabled_ || text.empty() || !ready()) return;
    lastSaid_ = text;
    output_->say(text, interrupt);
}

bool Speech::takeUnavailableNotice() {
    const bool pending = noticePending_;
    noticePending_ = false;
    return pending;
}
