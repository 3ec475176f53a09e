#include "screens/SaveNotice.h"

#include <algorithm>
#include <string_view>

#include "data/SaveCodec.h"
#include "engine/Director.h"
#include "model/GameModel.h"
#include "screens/BodyText.h"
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

// The reasons the system and the save files' code give most often for a file that could not be
// written or read (their words are English): in the player's language; any other stays as it is.
const char* const KNOWN_REASONS[] = {
    trMark("No space left on device"),
    trMark("Disk quota exceeded"),
    trMark("Permission denied"),
    trMark("Read-only file system"),
    trMark("Input/output error"),
    trMark("No such file or directory"),
    trMark("Operation not permitted"),
    trMark("Not a directory"),
    trMark("Is a directory"),
    trMark("the file could not be written"),
    trMark("it is empty"),
    trMark("it is not valid JSON"),
    trMark("it is not a JSON object"),
    // The browser's page, which keeps the save folder.
    trMark("this browser keeps no data for this page"),
};
// The same with one value inside (a file's name, the browser's words).
const char* const VALUE_REASONS[] = {
    trMark("{file} is not a regular file"),
    trMark("{file} links outside the save folder"),
    trMark("the browser did not keep the save ({reason})"),
};

engine::Label* noticeLabel(const std::string& text) {
    engine::Label* label = engine::Label::createWithTTF(text, NOTICE_FONT, BodyText::size(NOTICE_FONT_SIZE),
                                                        engine::Size::ZERO, engine::TextHAlignment::CENTER);
    if (label) label->setTextColor(engine::Color4B(255, 255, 255, 255));
    return label;
}

}  // namespace

std::string SaveNotice::reasonText(const std::string& reason) {
    for (const char* known : KNOWN_REASONS)
        if (reason == known) return tr(known);
    for (const char* known : VALUE_REASONS) {
        const std::string_view pattern = known;
        const size_t open = pattern.find('{'), close = pattern.find('}');
        const std::string_view head = pattern.substr(0, open), tail = pattern.substr(close + 1);
        if (reason.size() <= head.size() + tail.size() || reason.compare(0, head.size(), head) != 0 ||
            reason.compare(reason.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::string name(pattern.substr(open + 1, close - open - 1));
        return fill(tr(known),
                    {{name, reason.substr(head.size(), reason.size() - head.size() - tail.size())}});
    }
    return reason;
}

std::string SaveNotice::shownText(const PlayerText& message) {
    return message.shown([](const std::string& english) { return tr(english.c_str()); }, &reasonText);
}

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
    for (const PlayerText& line : model->getSaveDamage())
        note += (note.empty() ? "" : "\n") + shownText(line);
    if (model->isSaveRestored()) note += (note.empty() ? "" : "\n") + tr(RESTORED_TEXT);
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
    // The text is wrapped first, since its height decides the strip's. In a window 1000 wide the
    // strip is 760, the text wraps at 748 and the strip starts at x = 120.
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
        problemLabel_->setString(problem == READ_ONLY_TEXT
                                     ? tr(READ_ONLY_TEXT)
                                     : fill(tr(PROBLEM_TEXT), {{"problem", reasonText(problem)}}));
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
