#pragma once

#include <string>

#include "data/PlayerText.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "text/Translations.h"

// The two things the player must hear about the save files, shown over the play area along the
// bottom of the window: a red banner while progress cannot be saved ("Progress can't be saved: <reason>"),
// gone with the next save that works; and, for some seconds after start, the note that a damaged
// save was replaced by its earlier copy, or that one had no good copy (which file, what the game
// starts from, where the damaged bytes are kept). Both follow the model each frame and never take
// touches.
class SaveNotice : public engine::Node {
public:
    static constexpr const char* PROBLEM_TEXT = trMark("Progress can't be saved: {problem}");
    // Shown in the banner's place for a game started with --read-only.
    static constexpr const char* READ_ONLY_TEXT = trMark("Read-only: progress in this game is not saved");
    static constexpr const char* RESTORED_TEXT =
        trMark("The last save was damaged and an earlier one was restored");
    static constexpr float RESTORED_SECONDS = 8;
    // A file that could not be saved from its copy is worth a longer look.
    static constexpr float DAMAGE_SECONDS = 15;

    // The system's reason for a failed write in the player's language, where the catalogue has it.
    static std::string reasonText(const std::string& reason);
    // A message of the save files' code in the player's language, part by part.
    static std::string shownText(const PlayerText& message);

    static SaveNotice* create();
    bool init() override;
    void update(float dt) override;

    bool isProblemShown() const { return problem_->isVisible(); }
    bool isRestoredShown() const { return restored_->isVisible(); }
    const std::string& getProblemText() const { return problemLabel_->getString(); }
    const std::string& getRestoredText() const { return restoredLabel_->getString(); }

private:
    // Lays a strip out from `bottom` up, across the visible width, its label wrapped inside it;
    // returns its height.
    float place(engine::LayerColor* strip, engine::Label* label, float bottom, float width);

    engine::RefPtr<engine::LayerColor> problem_;
    engine::RefPtr<engine::Label> problemLabel_;
    engine::RefPtr<engine::LayerColor> restored_;
    engine::RefPtr<engine::Label> restoredLabel_;
    std::string shownProblem_;
    float restoredLeft_ = 0;
};
