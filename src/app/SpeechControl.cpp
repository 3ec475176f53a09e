#include "app/SpeechControl.h"

#include "data/Settings.h"
#include "engine/Director.h"
#include "engine/KeyFocus.h"
#include "engine/MenuItem.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "screens/SpeechNotice.h"
#include "screens/Spoken.h"
#include "speech/Speech.h"
#include "text/Translations.h"

namespace {

struct State {
    bool installed = false;
    engine::RefPtr<engine::Node> modal;
    engine::RefPtr<SpeechNotice> notice;
};

State& state() {
    static State current;
    return current;
}

// A pop-up asks or tells something and has an OK or a Cancel; a board is left by its close button.
bool isPopUp(engine::Node* node) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        const int role = engine::KeyFocus::backRole(item);
        if (role == engine::KeyFocus::BACK_ACKNOWLEDGE || role == engine::KeyFocus::BACK_CANCEL) return true;
    }
    for (engine::Node* child : node->getChildren())
        if (child->isVisible() && isPopUp(child)) return true;
    return false;
}

void sayFocused(engine::Node* node) {
    Spoken::say(engine::KeyFocus::labelOf(node), true);
}

}  // namespace

namespace SpeechControl {

void install() {
    State& current = state();
    if (current.installed || !engine::Director::hasInstance()) return;
    current.installed = true;
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(&current, 10, false,
                                                                    [](float dt) { step(dt); });
    step(0);
}

void uninstall() {
    State& current = state();
    if (current.installed && engine::Director::hasInstance())
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(&current);
    current.installed = false;
    current.modal = nullptr;
    if (current.notice && current.notice->getParent()) current.notice->removeFromParent();
    current.notice = nullptr;
}

void setForced(int forced) {
    Speech::getInstance()->setForced(forced);
}

bool isOn() {
    const int forced = Speech::getInstance()->getForced();
    return forced >= 0 ? forced == 1 : SettingsStore::current().speech;
}

void step(float dt) {
    Speech* speech = Speech::getInstance();
    speech->setEnabled(isOn());
    speech->setReadAloud(SettingsStore::current().readAloud);
    speech->setLanguage(Languages::code(Translations::getInstance()->getLanguage()));
    // The focus is made afresh with each new game; set on every frame, it never goes deaf.
    engine::KeyFocus::getInstance()->setFocusListener(sayFocused);

    engine::Node* modal = engine::TouchDispatcher::getInstance()->getShownModal();
    State& current = state();
    if (modal != current.modal.get()) {
        current.modal = modal;
        // What it shows, unless it says what it means in words of its own (amounts in words).
        if (modal && isPopUp(modal))
            Spoken::say(engine::KeyFocus::hasLabel(modal) ? engine::KeyFocus::labelOf(modal)
                                                          : Spoken::shownText(modal),
                        true);
    }
    // Opened here rather than on the first text, so a missing service is told at once.
    if (speech->isEnabled()) speech->prepare();
    if (speech->takeUnavailableNotice()) current.notice = SpeechNotice::create(tr("Speech is unavailable"));
    // Time passes for it only while a scene shows it.
    if (current.notice && current.notice->showOnRunningScene() && !current.notice->advance(dt))
        current.notice = nullptr;
}

bool sayMoney() {
    if (!isOn()) return false;
    Spoken::say(Spoken::moneyAndIncome(), true);
    return true;
}

}  // namespace SpeechControl
