#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Ref.h"

// A short-lived strip along the bottom of the window: the word that speech is
// unavailable. It lays itself out across the visible width and takes no touches; its owner moves
// it on to each new scene and lets time pass for it (advance), until it has faded.
class SpeechNotice : public engine::LayerColor {
public:
    static constexpr float SECONDS = 8;

    static SpeechNotice* create(const std::string& text);
    bool initWithText(const std::string& text);
    // Over the running scene (moved there from the one before); false when there is none.
    bool showOnRunningScene();
    // Fades out over the last second; false once it is over (and taken off its scene).
    bool advance(float dt);

    const std::string& getText() const { return label_->getString(); }

private:
    engine::RefPtr<engine::Label> label_;
    float left_ = SECONDS;
};
