#include "screens/SaveNotice.h"

#include <algorithm>

#include "data/SaveCodec.h"
#include "engine/Director.h"
#include "model/GameModel.h"
#include "screens/Spoken.h"
#include "text/Translations.h"

namespace {

const char* const NOTICE_FONT = "fonts/MYRIADPRO-BOLD.OTF";
const float NOTICE_FONT_SIZE = 18;
const float PADDING = 6;
// Narrow enough to leave the boards' side columns and their arrows uncovered, and short enough
// (two lines at most for any reason) to stay below the boards' bottom buttons.
const float MAX_STRIP_WIDTH = 760;
const float FADE_SECONDS = 1;

engine::Label* noticeLabel(const std::string& text) {
    engine::Label* label = engine::Label::createWithTTF(text, NOTICE_FONT, NOTICE_FONT_SIZE,
                                                        engine::Size::ZERO, engine::TextHAlignment::CENTER);
    if (label) label->setTextColor(engine::Color4B(255, 255, 255, 255));
    return label;
}

}  // namespace

SaveNotice* SaveNotice::create() {
    return engine::createObject<SaveNotice>();
}

bool SaveNotice::init() {
    if (!engine::Node::init()) return false;
    problem_ = engine::LayerColor::create(engine::Color4B(170, 24, 24, 230));
    restored_ = engine::LayerColor::create(engine::Color4B(20, 20, 20, 210));
    problemLabel_ = noticeLabel(fill(tr(PROBLEM_TEXT), {{"problem", ""}}));
    restoredLabel_ = noticeLabel(tr(RESTORED_TEXT));
    if (!problem_ || !restored_ || !problemLabel_ || !restoredLabel_) return false;
    problem_->addChild(problemLabel_);
    restored_->addChild(restoredLabel_);
    addChild(problem_);
    addChild(restored_);
    problem_->setVisible(false);
    const GameModel* model = GameModel::getInstance();
    std::string note;
    for (const std::string& line : model->getSaveDamage()) note += (note.empty() ? "" : "\n") + line;
    if (model->isSaveRestored()) note += (note.empty() ? "" : "\n") + std::string(RESTORED_TEXT);
    if (!note.empty()) {
        restoredLabel_->setString(note);
        Spoken::say(note);
    }
    restored_->setVisible(!note.empty());
    restoredLeft_ = !model->getSaveDamage().empty() ? DAMAGE_SECONDS : note.empty() ? 0 : RESTORED_SECONDS;
    scheduleUpdate();
    update(0);
    return true;
}

float SaveNotice::place(engine::LayerColor* strip, engine::Label* label, float bottom, float width) {
    const float stripWidth = std::min(width, MAX_STRIP_WIDTH);
    label->setDimensions(stripWidth - 2 * PADDING, 0);
    const float height = label->getContentSize().height + 2 * PADDING;
    strip->setContentSize(engine::Size(stripWidth, height));
    strip->setPosition(engine::Vec2((width - stripWidth) / 2, bottom));
    label->setPosition(engine::Vec2(stripWidth / 2, height / 2));
    return height;
}

void SaveNotice::update(float dt) {
    GameModel* model = GameModel::getInstance();
    const std::string problem = model->getSaveProblem().empty() && SaveCodec::isReadOnly()
                                    ? std::string(READ_ONLY_TEXT)
                                    : model->getSaveProblem();
    if (problem != shownProblem_) {
        shownProblem_ = problem;
        problemLabel_->setString(
            problem == READ_ONLY_TEXT ? problem : fill(tr(PROBLEM_TEXT), {{"problem", tr(problem.c_str())}}));
        if (!problem.empty()) Spoken::say(problemLabel_->getString());
    }
    problem_->setVisible(!problem.empty());

    if (restoredLeft_ > 0) {
        restoredLeft_ -= dt;
        const float fade = std::clamp(restoredLeft_ / FADE_SECONDS, 0.0f, 1.0f);
        restored_->setOpacity(uint8_t(210 * fade));
        restoredLabel_->setOpacity(uint8_t(255 * fade));
        if (restoredLeft_ <= 0) restored_->setVisible(false);
    }

    // Along the bottom edge, on the pavement: the top holds the money and the buttons.
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    float bottom = 0;
    if (problem_->isVisible()) bottom += place(problem_, problemLabel_, bottom, width);
    if (restored_->isVisible()) place(restored_, restoredLabel_, bottom, width);
}
