#include "screens/WelcomeBackPopUp.h"

#include <cstdio>

#include "engine/KeyFocus.h"
#include "model/GameModel.h"
#include "model/OfflineEarnings.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/GenreWidgets.h"
#include "screens/ScreenUtils.h"
#include "screens/Spoken.h"
#include "text/Translations.h"

namespace {

const engine::Color3B WHITE(255, 255, 255);
const engine::Color3B ORANGE(255, 174, 7);
const engine::Color3B BLUE(128, 215, 255);

}  // namespace

WelcomeBackPopUp* WelcomeBackPopUp::create() {
    return engine::createObject<WelcomeBackPopUp>();
}

std::string WelcomeBackPopUp::awayText(long long seconds) {
    const auto two = [](long long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    if (seconds >= 3600)
        return fill(tr("{hours} h {minutes} min"),
                    {{"hours", std::to_string(seconds / 3600)}, {"minutes", two((seconds % 3600) / 60)}});
    if (seconds >= 60)
        return fill(tr("{minutes} min {seconds} s"),
                    {{"minutes", std::to_string(seconds / 60)}, {"seconds", two(seconds % 60)}});
    return fill(tr("{seconds} s"), {{"seconds", std::to_string(seconds < 0 ? 0 : seconds)}});
}

bool WelcomeBackPopUp::init() {
    if (!engine::Layer::init()) return false;
    gameModel_ = GameModel::getInstance();
    const engine::Size screen = gameModel_->getDisplayResolutionSize();
    popUp_ = Face::createWithSpriteFrameName("pop-up-bg.png");
    popUp_->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    // Drawn over every board, so it is the one that takes the touches while it shows.
    popUp_->setModal(true);
    addChild(popUp_);
    const engine::Size size = popUp_->getContentSize();
    const float middle = size.width * 0.5f;

    engine::Label* title = GenreWidgets::label(tr("Welcome back"), GenreWidgets::TITLE_FONT, 34, WHITE);
    title->setPosition(middle, size.height - 42);
    popUp_->addChild(title);
    away_ = GenreWidgets::label(fill(tr("You were away for {time}"), {{"time", awayText(0)}}),
                                GenreWidgets::TEXT_FONT, BodyText::size(19), BLUE);
    away_->setPosition(middle, size.height - 85);
    popUp_->addChild(away_);
    engine::Label* earned =
        GenreWidgets::label(tr("Your staff earned"), GenreWidgets::TEXT_FONT, BodyText::size(19), WHITE);
    earned->setPosition(middle, size.height - 115);
    popUp_->addChild(earned);
    amount_ = GenreWidgets::label("$ 0", GenreWidgets::TITLE_FONT, 32, ORANGE);
    amount_->setPosition(middle, size.height - 150);
    popUp_->addChild(amount_);
    engine::Label* rule = GenreWidgets::label(tr("(half their income, for up to 8 hours)"),
                                              GenreWidgets::TEXT_FONT, BodyText::size(15), WHITE);
    rule->setPosition(middle, size.height - 182);
    popUp_->addChild(rule);
    if (BodyText::isEnlarged()) {
        // Wrapped between the title and the amount, and between the amount and the OK button.
        BodyBox::create(popUp_, engine::Rect(20, size.height - 132, size.width - 40, 64), {away_, earned}, 2,
                        engine::TextVAlignment::CENTER);
        BodyBox::create(popUp_, engine::Rect(20, 82, size.width - 40, size.height - 170 - 82), {rule}, 0,
                        engine::TextVAlignment::CENTER);
    }

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    popUp_->addChild(menu);
    if ((ok_ = Utils::createButton("ok-button1.png", "ok-button2.png"))) {
        ok_->setPosition(middle, 48);
        ok_->setCallback([this](engine::Ref* sender) { onOk(sender); });
        menu->addChild(ok_);
        engine::KeyFocus::markBackButton(ok_, engine::KeyFocus::BACK_ACKNOWLEDGE);
    }
    setVisible(false);
    // The game scene's first frame pays the time since the last save.
    OfflineEarnings::requestCheck();
    return true;
}

void WelcomeBackPopUp::onEnter() {
    engine::Layer::onEnter();
    // After the game scene's step, so the model has worked out the staff's income.
    scheduleUpdateWithPriority(1);
}

// Updates stop before the children go, because update() writes to the labels removed here.
void WelcomeBackPopUp::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
    removeAllChildrenWithCleanup(true);
}

void WelcomeBackPopUp::update(float) {
    if (!OfflineEarnings::takeRequest()) return;
    const OfflineEarnings::Result result = OfflineEarnings::collect(gameModel_);
    if (!result.amount) return;
    GenreWidgets::setText(away_,
                          fill(tr("You were away for {time}"), {{"time", awayText(result.awaySeconds)}}));
    GenreWidgets::setText(amount_, "$ " + Utils::displayText(result.amount));
    GenreWidgets::fitWidth(amount_, popUp_->getContentSize().width - 40);
    // Read out as it opens, the amount in words whatever the notation shown.
    engine::KeyFocus::setLabel(popUp_, tr("Welcome back") + "\n" + away_->getString() + "\n" +
                                           tr("Your staff earned") + " " + Spoken::dollars(result.amount) +
                                           "\n" + tr("(half their income, for up to 8 hours)"));
    setVisible(true);
}

void WelcomeBackPopUp::onOk(engine::Ref*) {
    setVisible(false);
}
