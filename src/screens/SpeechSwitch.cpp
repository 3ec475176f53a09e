#include "screens/SpeechSwitch.h"

#include "data/Settings.h"
#include "engine/KeyFocus.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "screens/GenreWidgets.h"
#include "screens/ScreenUtils.h"
#include "screens/Spoken.h"
#include "speech/Speech.h"
#include "text/Translations.h"

namespace {

const char* const CHOSEN = "buttons/buttonGreen.png";
const char* const PLAIN = "buttons/buttonGray.png";

bool speechOn() {
    const int forced = Speech::getInstance()->getForced();
    return forced >= 0 ? forced == 1 : SettingsStore::current().speech;
}

#ifdef __EMSCRIPTEN__
constexpr bool HAS_READ_ALOUD = true;
#else
constexpr bool HAS_READ_ALOUD = false;
#endif

constexpr float WIDTH = 150, HEIGHT = 34, FONT_SIZE = 17;

void refresh(engine::MenuItemSprite* button) {
    GenreWidgets::setPillFrame(button, speechOn() ? CHOSEN : PLAIN);
    GenreWidgets::setPillText(button, SpeechSwitch::caption());
    // The caption shrinks to stay inside the pill (whose own scale it undoes) in every language.
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        auto* caption =
            image ? dynamic_cast<engine::Label*>(image->getChildByTag(Utils::BUTTON_CAPTION_TAG)) : nullptr;
        if (!caption) continue;
        const float natural = caption->getContentSize().width;
        const float fit = natural > WIDTH - 16 ? (WIDTH - 16) / natural : 1.0f;
        caption->setScale(fit / button->getScaleX(), fit / button->getScaleY());
    }
}

}  // namespace

namespace SpeechSwitch {

std::string caption() {
    if (!speechOn()) return tr("Speech: off");
    return SettingsStore::current().readAloud && HAS_READ_ALOUD ? tr("Speech: read aloud") : tr("Speech: on");
}

std::string spokenLabel() {
    return caption();
}

void step() {
    Settings& settings = SettingsStore::current();
    const bool on = speechOn();
    if (!on) {
        settings.speech = true;
        settings.readAloud = false;
    } else if (HAS_READ_ALOUD && !settings.readAloud) {
        settings.readAloud = true;
    } else {
        settings.speech = false;
        settings.readAloud = false;
    }
    settings.speechChosen = true;
    Speech* speech = Speech::getInstance();
    speech->setForced(-1);
    SettingsStore::noteChanged();
    if (!SettingsStore::save()) engine::log("Settings: could not be saved");
    // Heard at once, in the new state: "Speech: on"; and the last word before it goes quiet. A
    // service that was missing may be there now.
    if (!on && settings.speech) speech->retry();
    if (settings.speech) speech->setEnabled(true);
    speech->setReadAloud(settings.readAloud);
    Spoken::say(caption(), true);
    speech->setEnabled(settings.speech);
}

engine::MenuItemSprite* addTo(Face* settingsBoard) {
    if (!settingsBoard) return nullptr;
    engine::MenuItemSprite* button = GenreWidgets::pillButton(PLAIN, caption(), WIDTH, HEIGHT, FONT_SIZE);
    if (!button) return nullptr;
    engine::Menu* menu = GenreWidgets::boardMenu(settingsBoard);
    // Right of the title, as the accessibility button is left of it.
    const engine::Size board = settingsBoard->getContentSize();
    button->setPosition(board.width - 40 - 75, board.height - 45);
    button->setCallback([button](engine::Ref*) {
        step();
        refresh(button);
    });
    refresh(button);
    engine::KeyFocus::setLabel(button, spokenLabel);
    menu->addChild(button);
    return button;
}

}  // namespace SpeechSwitch
