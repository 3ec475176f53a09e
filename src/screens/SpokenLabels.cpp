#include "screens/SpokenLabels.h"

#include <cmath>

#include "data/Settings.h"
#include "engine/Dictionary.h"
#include "engine/KeyFocus.h"
#include "engine/ProgressTimer.h"
#include "model/GameModel.h"
#include "screens/BuyManyChooser.h"
#include "screens/GUILayer.h"
#include "screens/KeysLayer.h"
#include "screens/OptionLayer.h"
#include "screens/RestoreLayer.h"
#include "screens/SettingsLayer.h"
#include "screens/Spoken.h"
#include "screens/StatisticsLayer.h"
#include "text/Language.h"
#include "text/Translations.h"

namespace {

using engine::KeyFocus;

const Notation NOTATIONS[] = {Notation::WORDS, Notation::LETTERS, Notation::SCIENTIFIC,
                              Notation::ENGINEERING};

// The caption a pill button shows now.
std::string shownCaption(engine::Node* button) {
    // Without a provider of its own, a button is read by its texts.
    return KeyFocus::labelOf(button);
}

void labelCaptionChoice(engine::MenuItemSprite* button, std::function<bool()> chosen) {
    if (!button) return;
    // The caption is read before the provider goes on, so the provider never asks itself.
    const std::string caption = shownCaption(button);
    KeyFocus::setLabel(button, [caption, chosen] { return Spoken::choice(caption, chosen()); });
}

}  // namespace

namespace SpokenLabels {

void settingsBoard(SettingsLayer* board) {
    if (!board) return;
    KeyFocus::setLabel(board->getOfflineButton(), [] {
        return Spoken::switchState(tr("Offline earnings"), SettingsStore::current().offlineEarnings);
    });
    KeyFocus::setLabel(board->getBestBuyButton(), [] {
        return Spoken::switchState(tr("Best-buy hint"), SettingsStore::current().bestBuyHint);
    });
    for (size_t i = 0; i < 4; ++i) {
        labelCaptionChoice(board->getNotationButton(i),
                           [i] { return SettingsStore::current().notation == NOTATIONS[i]; });
    }
    for (size_t i = 0; i < BuyManyChooser::CHOICES.size(); ++i) {
        engine::MenuItemSprite* button = board->getBuyManyButton(i);
        if (!button) continue;
        const int choice = BuyManyChooser::CHOICES[i];
        KeyFocus::setLabel(button, [choice] {
            return Spoken::choice(fill(tr("Buy many: {count}"), {{"count", BuyManyChooser::caption(choice)}}),
                                  SettingsStore::current().buyMany == choice);
        });
    }
    for (size_t i = 0; i < Languages::all().size(); ++i) {
        const Language language = Languages::all()[i];
        labelCaptionChoice(board->getLanguageButton(i),
                           [language] { return Translations::getInstance()->getLanguage() == language; });
    }
}

void keysPage(KeysLayer* page) {
    if (!page) return;
    for (size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
        const KeyAction action = KeyAction(i);
        KeyFocus::setLabel(page->getKeyButton(action), [page, action] {
            if (page->isWaiting()) return tr("Press the new key");
            return fill(tr("{action}: {key}"), {{"action", KeysLayer::actionLabel(action)},
                                                {"key", SettingsStore::current().keys.get(action).name()}});
        });
    }
    KeyFocus::setLabel(page->getThickFrameButton(), [] {
        return Spoken::switchState(tr("Thick focus frame"), SettingsStore::current().thickFocusFrame);
    });
    KeyFocus::setLabel(page->getReducedMotionButton(), [] {
        return Spoken::switchState(tr("Reduced motion"), SettingsStore::current().reducedMotion);
    });
}

void optionBoard(OptionLayer* board) {
    if (!board) return;
    auto volume = [](const char* name, engine::ProgressTimer* bar) {
        return fill(tr("{name}, {percent} percent"),
                    {{"name", tr(name)},
                     {"percent", std::to_string(bar ? int(std::lround(bar->getPercentage())) : 0)}});
    };
    engine::ProgressTimer* effects = board->getSfxBar();
    engine::ProgressTimer* music = board->getBgmBar();
    KeyFocus::setLabel(board->getSfxKnob(), [volume, effects] { return volume(trMark("Sound"), effects); });
    KeyFocus::setLabel(board->getBgmKnob(), [volume, music] { return volume(trMark("Music"), music); });
}

void statisticsBoard(StatisticsLayer* board) {
    if (!board || !board->getAvatarDict()) return;
    struct Tab {
        int id;
        const char* name;
    };
    const Tab tabs[] = {
        {StatisticsLayer::TAB_GENERAL, trMark("General statistics")},
        {StatisticsLayer::TAB_CHARACTERS, trMark("Staff statistics")},
        {StatisticsLayer::TAB_HISTORY, trMark("Money history")},
        {StatisticsLayer::TAB_INCOME, trMark("Income breakdown")},
    };
    for (const Tab& tab : tabs) {
        auto* node = board->getAvatarDict()->getObjectForKey<engine::Node>(tab.id);
        const int id = tab.id;
        const char* name = tab.name;
        KeyFocus::setLabel(
            node, [board, id, name] { return Spoken::choice(tr(name), board->getTypeInfo() == id); });
    }
}

void restoreBoard(RestoreLayer* board) {
    if (!board) return;
    for (size_t row = 0; row < RestoreLayer::ROWS; ++row) {
        KeyFocus::setLabel(board->getRestoreButton(row), [board, row] {
            const engine::Label* when = board->getWhenLabel(row);
            const engine::Label* what = board->getWhatLabel(row);
            return fill(tr("Restore the backup of {when}: {what}"),
                        {{"when", when ? when->getString() : ""}, {"what", what ? what->getString() : ""}});
        });
    }
}

void headUpDisplay(GUILayer* layer) {
    if (!layer) return;
    KeyFocus::setLabel(layer->getCharacterButton(), [] {
        const int news = GameModel::getInstance()->getNumberOfNoti();
        if (news < 1) return tr("Staff");
        return fill(trn("Staff, {count} new upgrade", "Staff, {count} new upgrades",
                        static_cast<unsigned long long>(news)),
                    {{"count", std::to_string(news)}});
    });
}

}  // namespace SpokenLabels
