#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Types.h"

// The longer texts (descriptions, messages, notices, statistics rows, the legend) follow the
// player's text size; titles, buttons, tags and the money keep theirs. At the size the game ships
// with, every screen keeps its own fit rules. Enlarged, a text no longer shrinks to its room: it
// wraps to its box's width, and when the lines are taller than the box they scroll inside it.
namespace BodyText {

// The player's text size as a factor: 1, 1.25 or 1.5.
float scale();
// Whether the texts are drawn larger than the game ships them.
bool isEnlarged();
// A body text's font size at the player's text size.
float size(float base);
// The label under that tag of the parent, itself or the first of a body box that took its place.
engine::Label* find(const engine::Node* parent, int tag);

}  // namespace BodyText

// A box of fixed size on a board holding body texts, one under another, each wrapped to the box's
// width. Lines that are fewer than the box holds sit at its top, middle or bottom; more, and they
// scroll: the mouse wheel, a drag, and the keyboard's Up and Down while the box has the focus.
// The labels stay the screens' own: they set texts and show or hide them as before, and the box
// follows on the next frame (a new text starts from its first line).
class BodyBox : public engine::ScrollView {
public:
    // A box at `rect` in the parent's points; the labels are taken from wherever they are.
    static BodyBox* create(engine::Node* parent, const engine::Rect& rect,
                           std::initializer_list<engine::Label*> labels, float gap = 0,
                           engine::TextVAlignment alignment = engine::TextVAlignment::TOP, int z = 0);
    using engine::ScrollView::init;
    bool init(const engine::Size& size, std::initializer_list<engine::Label*> labels, float gap,
              engine::TextVAlignment alignment);

    // Lays the labels out again when a text, a size or a shown label changed.
    void refresh();
    // Whether the lines are taller than the box.
    bool isScrolling() const { return scrolling_; }
    // The content's height: all the shown lines and the gaps between them.
    float getTextHeight() const { return textHeight_; }
    const std::vector<engine::RefPtr<engine::Label>>& getLabels() const { return labels_; }

    void onEnter() override;
    void onExit() override;
    // After the screens' own steps, so the box follows what they set in the same frame.
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
               float parentOpacity) override;

protected:
    BodyBox() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    // Wraps the shown labels to the width; their height together, gaps included.
    float layOut(float width);
    void drawBar();

    static constexpr float BAR_ROOM = 10;
    std::vector<engine::RefPtr<engine::Label>> labels_;
    // What was laid out last, to tell a change: each label's text and whether it showed.
    std::vector<std::string> laidTexts_;
    std::vector<bool> laidShown_;
    float gap_ = 0;
    engine::TextVAlignment alignment_ = engine::TextVAlignment::TOP;
    float textHeight_ = 0;
    bool scrolling_ = false;
    static constexpr int UPDATE_PRIORITY = 100;
    engine::RefPtr<engine::DrawNode> bar_;
    float drawnOffset_ = 1;
    float drawnHeight_ = -1;
    bool drawnScrolling_ = false;
};
